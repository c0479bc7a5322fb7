/*
 * Plays one video ad as a small state machine: Load moves it through Loading to Loaded or Empty,
 * and Show takes a loaded ad through Playing back to Empty, so each showing needs a fresh load.
 * The Playing routine opens the panel, then once a frame compares the real clock with the video's
 * length to raise events and switch the buttons. The buttons and the loss of the panel end it by
 * setting closing_, which the routine polls, so the panel is not torn down inside a button's own
 * click.
 */
#include "engine/platform/LocalVideoAd.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/LayoutTemplate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Text.h"

namespace eng {

namespace {

// Tells the ad when its panel's node goes, however it goes.
class ScreenLink final : public Component {
 public:
  LocalVideoAd* ad = nullptr;
  void OnDestroy() override {
    // The link is cleared before the call, so the ad is told once.
    if (ad) std::exchange(ad, nullptr)->OnScreenGone();
  }
};

}  // namespace

LocalVideoAd::LocalVideoAd(LocalAdNetwork& network, kKind kind, std::string spotId, VideoAdEvents events)
    : network_(network), kind_(kind), spotId_(std::move(spotId)), events_(std::move(events)) {}

LocalVideoAd::~LocalVideoAd() {
  // Routines go first, so none resumes on a destroyed object; the closed event is not raised on
  // this path.
  Scheduler::Instance().KillOwnedBy(this);
  CloseScreen();
}

void LocalVideoAd::Raise(const std::function<void()>& event) {
  if (event) event();
}

// --- loading -----------------------------------------------------------------------

void LocalVideoAd::Load() {
  // A load from Loaded is accepted and gives up the ad already held.
  if (state_ == kState::Loading || state_ == kState::Playing) return;
  state_ = kState::Loading;
  Scheduler::Instance().Start(this, Loading(LocalAdNetwork::Options::FromSettings()), "LocalVideoAd.Load");
}

Routine LocalVideoAd::Loading(LocalAdNetwork::Options options) {
  co_await WaitRealSeconds(options.loadSeconds);
  co_await NextFrame();  // an answer never comes inside the call that asked
  int code = 0;
  if (options.failure == LocalAdNetwork::kFailure::Load)
    code = LocalAdNetwork::kNetworkErrorCode;
  else if (!network_.DrawFill(options.fillRate))
    code = LocalAdNetwork::kNoFillCode;
  if (code == 0) {
    // Set before the event is raised, so a handler can call Show at once.
    state_ = kState::Loaded;
    Raise(events_.loaded);
    co_return;
  }
  state_ = kState::Empty;
  if (events_.failedToLoad) events_.failedToLoad(code);
}

// --- playing -------------------------------------------------------------------------

void LocalVideoAd::Show() {
  const auto options = LocalAdNetwork::Options::FromSettings();
  if (state_ != kState::Loaded || options.failure == LocalAdNetwork::kFailure::Play) {
    // A Show during Loading also reports a failure to play, but the state is left alone and the
    // load runs on.
    if (state_ == kState::Loaded) state_ = kState::Empty;  // the ad is spent
    Scheduler::Instance().Start(this, FailToPlay(), "LocalVideoAd.FailToPlay");
    return;
  }
  // Set now rather than when the panel opens a frame later, so a Load or second Show in between
  // cannot start over this one.
  state_ = kState::Playing;
  Scheduler::Instance().Start(this, Playing(options), "LocalVideoAd.Play");
}

Routine LocalVideoAd::FailToPlay() {
  co_await NextFrame();
  Raise(events_.failedToPlay);
}

bool LocalVideoAd::OpenScreen() {
  screen_ = LayoutTemplate::Instantiate(LocalAdNetwork::kTemplateName, &Scene::Current().PersistentRoot());
  if (!screen_) return false;
  screen_->AddComponent<ScreenLink>()->ad = this;
  auto find = [this](const char* name) { return screen_->FindDescendant(name); };
  Node* count = find("countText");
  Node* skip = find("skipButton");
  Node* close = find("closeButton");
  progressFill_ = find("progressFill");
  countText_ = count ? count->Get<Text>() : nullptr;
  skipButton_ = skip ? skip->Get<Button>() : nullptr;
  closeButton_ = close ? close->Get<Button>() : nullptr;
  if (!countText_ || !skipButton_ || !closeButton_) {
    Log::Error(std::string(LocalAdNetwork::kTemplateName) + ": countText, skipButton or closeButton missing");
    CloseScreen();
    return false;
  }
  if (Node* title = find("titleText"); title && title->Get<Text>())
    title->Get<Text>()->SetText(kind_ == kKind::Rewarded ? "動画広告（報酬つき）" : "動画広告");
  if (Node* spot = find("spotText"); spot && spot->Get<Text>()) spot->Get<Text>()->SetText("spot " + spotId_);
  // Skipping raises closed but not stopped, unlike closing a rewarded video early.
  skipButton_->AddListener([this] { closing_ = true; });
  closeButton_->AddListener([this] { OnClose(); });
  skip->SetActive(false);
  close->SetActive(kind_ == kKind::Rewarded);
  InputDispatcher::Instance().SetOverlay(screen_);
  return true;
}

void LocalVideoAd::ShowProgress(float played, float length) {
  if (stopped_) {
    countText_->SetText("再生が中断されました");
    return;  // the bar stays where the video stopped
  }
  // With a length of 15 and 3.2 seconds played, the bar is at about 0.21 and the text counts 12
  // seconds left (11.8 rounded up). A zero length fills the bar instead of dividing by zero.
  const float part = ended_ || length <= 0 ? 1 : std::clamp(played / length, 0.0f, 1.0f);
  if (progressFill_) progressFill_->Rect().localScale.x = part;
  countText_->SetText(ended_
                          ? std::string("再生が終わりました")
                          : "残り " + std::to_string(static_cast<int>(std::ceil(length - played))) + " 秒");
}

void LocalVideoAd::OnClose() {
  // A rewarded video closed before its end is cut off: no reward.
  if (kind_ == kKind::Rewarded && !ended_ && !stopped_) {
    stopped_ = true;
    Raise(events_.stopped);
  }
  closing_ = true;
}

Routine LocalVideoAd::Playing(LocalAdNetwork::Options options) {
  co_await NextFrame();
  if (!OpenScreen()) {
    state_ = kState::Empty;
    Raise(events_.failedToPlay);
    co_return;
  }
  // Tearing down an earlier panel left closing_ true; without this reset the loop below would not
  // run.
  ended_ = stopped_ = closing_ = false;
  Raise(events_.shown);
  const double start = Time::RealTime();
  // A negative value means no cut. A 30 second video set to stop is cut at 15, and stopped_ then
  // keeps the end and its reward from being reached.
  const float stopAt = options.failure == LocalAdNetwork::kFailure::Stop ? options.videoSeconds / 2 : -1;
  while (!closing_) {
    const float played = static_cast<float>(Time::RealTime() - start);
    if (!ended_ && !stopped_ && stopAt >= 0 && played >= stopAt) {
      stopped_ = true;
      closeButton_->GetNode().SetActive(true);
      Raise(events_.stopped);
    }
    if (!ended_ && !stopped_ && played >= options.videoSeconds) {
      // The flag makes this step run once. The reward is given here, at the video's end, not when
      // the panel is closed.
      ended_ = true;
      skipButton_->GetNode().SetActive(false);
      closeButton_->GetNode().SetActive(true);
      if (kind_ == kKind::Rewarded) Raise(events_.rewarded);
    }
    if (kind_ == kKind::Interstitial && !ended_ && !stopped_ && played >= options.skipSeconds)
      skipButton_->GetNode().SetActive(true);
    ShowProgress(played, options.videoSeconds);
    co_await NextFrame();
  }
  CloseScreen();
  // Empty before the event, so a closed handler can load the next ad straight away.
  state_ = kState::Empty;
  Raise(events_.closed);
}

void LocalVideoAd::CloseScreen() {
  if (!screen_) return;
  // Another panel may have become the overlay since; only this ad's own is cleared.
  if (InputDispatcher::Instance().Overlay() == screen_) InputDispatcher::Instance().SetOverlay(nullptr);
  // Unlinked before Destroy, so the component does not call back into the ad; OnScreenGone is
  // called directly below.
  if (auto* link = screen_->Get<ScreenLink>()) link->ad = nullptr;
  screen_->Destroy();
  OnScreenGone();
}

void LocalVideoAd::OnScreenGone() {
  screen_ = nullptr;
  countText_ = nullptr;
  progressFill_ = nullptr;
  skipButton_ = closeButton_ = nullptr;
  // When the scene takes the panel away, this ends the Playing loop, which still raises closed.
  closing_ = true;
}

}  // namespace eng
