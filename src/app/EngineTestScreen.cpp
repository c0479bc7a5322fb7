/*
 * Instantiates the screen's template, finds the nodes its code drives and keeps them moving with
 * endless tweens. Create builds the node tree and calls Bind, which caches the pointers that the
 * other methods use without null checks, so nothing else may run on a screen whose Bind failed.
 * Start sets the tweens going. Taps arrive through button listeners: one raises a counter, the
 * other starts a routine that clones the popup template. The popup's own taps then turn its pages
 * and finally destroy it, which lets the open button work again.
 */
#include "app/EngineTestScreen.h"

#include <cmath>

#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"

namespace {

// Page 2 of 3 reads "2 / 3".
std::string PageLabel(int page) {
  return std::to_string(page) + " / " + std::to_string(EngineTestScreen::kPopupPages);
}

}  // namespace

// All or nothing: when Bind fails, the new tree is destroyed at once, so the parent is not left
// holding a half-bound screen.
EngineTestScreen* EngineTestScreen::Create(eng::Node& parent) {
  eng::Node* root = eng::LayoutTemplate::Instantiate(kTemplate, &parent);
  if (!root) return nullptr;
  auto* screen = root->AddComponent<EngineTestScreen>();
  if (!screen->Bind()) {
    root->DestroyImmediate();
    return nullptr;
  }
  return screen;
}

// Looks up every node before giving up, so a broken template logs all its faults in one run.
// Listeners are added only after the checks pass, since tap and open may be null until then.
bool EngineTestScreen::Bind() {
  eng::Node& root = GetNode();
  bool ok = true;
  auto node = [&](const char* path) {
    eng::Node* n = root.FindChild(path);
    if (!n) {
      eng::Log::Error(std::string("EngineTestScreen: the template has no node ") + path);
      ok = false;
    }
    return n;
  };
  // A missing node is already logged by node(), so the component error is kept for a node that
  // exists but lacks a text. One fault gives one message.
  auto text = [&](const char* path) -> eng::Text* {
    eng::Node* n = node(path);
    eng::Text* t = n ? n->Get<eng::Text>() : nullptr;
    if (n && !t) {
      eng::Log::Error(std::string("EngineTestScreen: ") + path + " has no text");
      ok = false;
    }
    return t;
  };
  auto button = [&](const char* path) -> eng::Button* {
    eng::Node* n = node(path);
    eng::Button* b = n ? n->Get<eng::Button>() : nullptr;
    if (n && !b) {
      eng::Log::Error(std::string("EngineTestScreen: ") + path + " is not a button");
      ok = false;
    }
    return b;
  };
  countText_ = text("statusPanel/countText");
  tapCountText_ = text("controls/tapCountText");
  versionText_ = text("footer/versionText");
  loadingText_ = text("animations/loadingText");
  eng::Button* tap = button("controls/tapButton");
  eng::Button* open = button("controls/openButton");
  spinner_ = node("animations/spinner");
  pulse_ = node("animations/pulse");
  marker_ = node("animations/marker");
  popupTemplate_ = node("popupTemplate");
  // OpenPopup follows these same paths on the clone without checking them, so they are proved here
  // on the template.
  bool popupOk = popupTemplate_ && popupTemplate_->Get<eng::OpacityGroup>() &&
                 popupTemplate_->FindChild("window") &&
                 popupTemplate_->FindChild("window")->Get<eng::Button>() &&
                 popupTemplate_->FindChild("window/pageText") &&
                 popupTemplate_->FindChild("window/pageText")->Get<eng::Text>();
  if (popupTemplate_ && !popupOk) {
    eng::Log::Error(
        "EngineTestScreen: popupTemplate needs a group, window (a button) and window/pageText (a text)");
    ok = false;
  }
  if (!ok) return false;

  tap->AddListener([this] { OnTap(); });
  open->AddListener([this] {
    // opening_ covers the delay and the fade, popup_ the time the window stands; together they
    // keep a second tap from starting another popup.
    if (!opening_ && !popup_) GetNode().StartRoutine(OpenPopup(), "EngineTestScreen.OpenPopup");
  });
  versionText_->SetText("ver " + std::string(eng::AppInfo::Version()));
  return true;
}

void EngineTestScreen::Start() { StartAnimations(); }

void EngineTestScreen::StartAnimations() {
  // A full turn ends at the angle it began with, so restarting the loop shows no jump.
  eng::DoRotate(*spinner_, -360, 4, eng::RotateMode::FastBeyond360)
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Restart);
  eng::DoScale(*pulse_, 1.25f, 0.6f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo);
  // The target is relative to where the template put the marker: from y 100 it swings to 140 and
  // back.
  eng::DoLocalMoveY(*marker_, marker_->Rect().LocalPosition().y + 40, 0.8f)
      .SetEase(eng::Ease::InOutSine)
      .SetLoops(-1, eng::LoopType::Yoyo);
  eng::DoFade(*loadingText_, 0.2f, 0.9f).SetLoops(-1, eng::LoopType::Yoyo);
  eng::Text* count = countText_;
  // Floor keeps the shown number whole: 41.9 reads as 41. The tween sits on the text's own node
  // and its callback captures just that text, not the screen.
  eng::DoValue(
      count->GetNode(), 0, 999, 5,
      [count](float v) { count->SetText("兵糧 " + std::to_string(static_cast<int>(std::floor(v)))); })
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Restart);
}

void EngineTestScreen::OnTap() {
  ++tapCount_;
  tapCountText_->SetText("タップ " + std::to_string(tapCount_) + "回");
}

eng::Routine EngineTestScreen::OpenPopup() {
  opening_ = true;
  co_await eng::WaitSeconds(kPopupDelay);
  std::unique_ptr<eng::Node> copy = popupTemplate_->Clone();
  copy->SetName("Popup");
  copy->SetActive(true);
  // The parent takes ownership of the clone; popup_ is a plain pointer, which is why OnPopupTap
  // has to clear it.
  popup_ = GetNode().AddChild(std::move(copy));
  popupPage_ = 1;
  pageText_ = popup_->FindChild("window/pageText")->Get<eng::Text>();
  pageText_->SetText(PageLabel(popupPage_));
  popup_->FindChild("window")->Get<eng::Button>()->AddListener([this] { OnPopupTap(); });

  // A local of the routine: input opens on every path, also when the routine dies with its node.
  eng::InputBlock block = eng::InputDispatcher::Instance().Block();
  auto* group = popup_->Get<eng::OpacityGroup>();
  // Made transparent before the routine next yields, so the window is not left at full opacity
  // ahead of its fade.
  group->alpha = 0;
  eng::Tween fade = eng::DoFade(*group, 1, kPopupFade);
  co_await fade;
  opening_ = false;
}

// With three pages, the first tap goes from 1 to 2, the second from 2 to 3, and the third closes
// the window. Clearing popup_ is what allows the next opening.
void EngineTestScreen::OnPopupTap() {
  if (popupPage_ < kPopupPages) {
    pageText_->SetText(PageLabel(++popupPage_));
    return;
  }
  popup_->Destroy();
  popup_ = nullptr;
  pageText_ = nullptr;
  popupPage_ = 0;
}
