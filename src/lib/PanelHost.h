#pragma once
// What the panel framework needs from the scene it opens panels in: the canvas a
// panel goes on by default, the easing of the button reaction and the sound of a
// press. The scene's controller installs itself at start-up and takes itself out
// when it goes; without a host, panels open on the scene root, the reaction keeps
// its own curve and presses make no sound.
namespace eng {
class AnimationCurve;
class Node;
}  // namespace eng

class PanelHost {
 public:
  // The host of the scene now loaded, or null.
  static PanelHost* Current() { return current_; }
  static void Install(PanelHost& host) { current_ = &host; }
  // Takes `host` out if it is the one installed (a newer one may have replaced it).
  static void Uninstall(const PanelHost& host) {
    if (current_ == &host) current_ = nullptr;
  }

  // The canvas panels open on when no parent is given; null for the scene root.
  virtual eng::Node* GetGameCanvas() const = 0;
  // The easing of the button reaction; an empty curve leaves the reaction its own.
  virtual const eng::AnimationCurve& GetButtonReactionCurve() const = 0;
  virtual void PlayPanelSE(int seId) = 0;

 protected:
  ~PanelHost() = default;

 private:
  static inline PanelHost* current_ = nullptr;
};
