#pragma once
// A question with yes and no buttons. The yes action runs only after the window
// has closed and been destroyed; the no button, a backdrop tap or a replacement by
// another question never run it. A question can be made to answer only by its
// buttons (SetAnsweredByButtonsOnly). The template's own texts ask the rice-offering
// question ("献上"), which also shows a hint balloon while the question is open.
//
//   if (co_await YesNoPanel::Ask(parent, title, msg)) ...   // true for yes
#include <functional>
#include <string_view>

#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"

class YesNoPanel : public WindowPanel<YesNoPanel> {
 public:
  static constexpr std::string_view kClassName = "YesNoPanel";
  static constexpr std::string_view kOfferingTitle = "献上";
  static constexpr std::string_view kOfferingTip = "手詰まりのときは思い切ってやり直すのも手です。";
  static constexpr float kOfferingTipOffsetY = -400;

  // Makes and shows a question; the result completes with the answer once it is
  // destroyed (no for the no button, a backdrop tap or a replacement).
  static eng::Completion<bool> Ask(eng::Node* parent, std::string_view title, std::string_view msg);

  Bound<eng::Text> titleText{this, "titleText"};
  Bound<eng::Text> msgText{this, "msgText"};
  Bound<eng::Button> yesButton{this, "yesButton"};
  Bound<eng::Button> noButton{this, "noButton"};
  std::function<void()> yesCallback;
  bool isYes = false;

  void Init() override;
  void SetText(std::string_view title, std::string_view msg);
  void SetYesCallback(std::function<void()> callback) { yesCallback = std::move(callback); }
  // For a question whose no must not be given by a stray tap: only the two
  // buttons answer it, the backdrop does nothing.
  void SetAnsweredByButtonsOnly() { answeredByButtonsOnly = true; }

  // Yes: the button reaction, then the window closes with the answer yes.
  void OnClickYesButton();
  // No: closes at once, without a reaction.
  void OnClickNoButton();

  using WindowPanel::OnPointerClick;
  // A backdrop tap answers no, unless only the buttons may answer.
  void OnPointerClick() override;

  void OnDestroyed() override;

 protected:
  void OnFinishedShowWindow() override;
  void OnHideWindow() override;

 private:
  eng::Completion<bool> answer{"YesNoPanel.Answer"};
  bool answeredByButtonsOnly = false;
};
