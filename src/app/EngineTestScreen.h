#pragma once
// The engine's own screen (assets/Prefabs/EngineTestScreen.json): the window shows
// it until the game builds its scene, and it is the busy screen of the headless
// tests and the frame benchmark — about sixty nodes, a score of texts, two
// full-screen translucent layers, tweens that never stop.
//
// Nodes the template must provide (paths below the screen's root):
//   statusPanel/countText        counts up for ever (a value tween)
//   controls/tapButton           each tap adds one to controls/tapCountText ("タップ {n}回")
//   controls/openButton          opens "Popup" kPopupDelay later, fading in with taps blocked
//   animations/spinner, pulse, marker, loadingText   turned, scaled, moved, faded for ever
//   footer/versionText           "ver {version}"
//   popupTemplate                inactive; its copy "Popup" has window (a button: next page)
//                                with window/pageText ("{page} / kPopupPages"), over a backdrop
#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

class EngineTestScreen : public eng::Component {
 public:
  static constexpr const char* kTemplate = "EngineTestScreen";
  static constexpr int kPopupPages = 3;
  static constexpr float kPopupDelay = 0.5f;  // game seconds from the tap to the window
  static constexpr float kPopupFade = 0.3f;

  // Makes the screen under `parent` and binds it. Null, with the reason in the log,
  // when the template is missing, broken or lacks one of the nodes above.
  static EngineTestScreen* Create(eng::Node& parent);

  int TapCount() const { return tapCount_; }
  eng::Node* Popup() const { return popup_; }
  int PopupPage() const { return popupPage_; }

  void Start() override;

 private:
  bool Bind();
  void StartAnimations();
  void OnTap();
  eng::Routine OpenPopup();
  void OnPopupTap();

  eng::Text* countText_ = nullptr;
  eng::Text* tapCountText_ = nullptr;
  eng::Text* versionText_ = nullptr;
  eng::Text* loadingText_ = nullptr;
  eng::Node* tapButton_ = nullptr;
  eng::Node* openButton_ = nullptr;
  eng::Node* spinner_ = nullptr;
  eng::Node* pulse_ = nullptr;
  eng::Node* marker_ = nullptr;
  eng::Node* popupTemplate_ = nullptr;
  eng::Node* popup_ = nullptr;
  eng::Text* pageText_ = nullptr;
  int tapCount_ = 0;
  int popupPage_ = 0;
  bool opening_ = false;
};
