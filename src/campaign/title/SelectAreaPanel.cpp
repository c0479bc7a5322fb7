/*
 * Lets the player pick a region and passes one answer to the callback. Buttons are bound by
 * numbered names, and a click reads the region id back from the name. Region buttons and taps on
 * the backdrop both end in Answer, which reports and then destroys the panel.
 */
#include "campaign/title/SelectAreaPanel.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Button.h"
#include "engine/scene/NodeTweens.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "lib/Utils.h"

std::optional<int> SelectAreaPanel::AreaIdOf(std::string_view buttonName) {
  if (buttonName.substr(0, kButtonPrefix.size()) != kButtonPrefix) return std::nullopt;
  const std::string_view digits = buttonName.substr(kButtonPrefix.size());
  int id = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  // The whole remainder must be a number: "PlayButton" alone has no digits, and "PlayButton3x"
  // stops at the x, so both give nothing.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return id;
}

void SelectAreaPanel::Init() {
  canvasGroup = BindRoot<eng::OpacityGroup>();
  for (int id = 1; id <= kNbArea; ++id) {
    eng::Button* button = Bind<eng::Button>(std::string(kButtonPrefix) + std::to_string(id));
    button->AddListener([this, button] { OnClickAreaButton(button->GetNode()); });
  }

  // Input stays off until the fade completes. OnPointerClick tests the same flag, so an early tap
  // on the backdrop does not dismiss the panel.
  canvasGroup->interactable = false;
  canvasGroup->alpha = 0;
  windowBg->SetActive(false);
  warningMsg->GetNode().SetActive(false);
  eng::DoFade(*canvasGroup, 1, kFadeTime).OnComplete([this] {
    windowBg->SetActive(true);
    canvasGroup->interactable = true;
  });
}

void SelectAreaPanel::OnClickAreaButton(eng::Node& button) {
  Utils::PlayButtonReaction(button, [this, &button] {
    const std::optional<int> areaId = AreaIdOf(button.Name());
    if (!areaId) {
      eng::Log::Error("SelectAreaPanel: '" + button.Name() + "' names no region; ignored");
      return;
    }
    Answer(*areaId);
  });
}

bool SelectAreaPanel::OnPointerClick(eng::PointerEvent& e) {
  // Taps that hit a child node do not dismiss, but every tap is reported as handled.
  if (e.hit == &GetNode() && canvasGroup->interactable) Answer(kDismissed);
  return true;
}

void SelectAreaPanel::Answer(int areaId) {
  // Button reactions can overlap, so a second answer may still arrive. Only the first counts.
  if (answered) return;
  answered = true;
  canvasGroup->interactable = false;
  if (callback) callback(areaId);
  Destroy();
}
