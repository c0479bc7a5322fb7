#pragma once
// One placement's video on the local ad network (LocalAdNetwork.h describes what
// it does). Loading and playing are routines of this object, on the real clock;
// releasing it ends them and takes its panel away.
#include <string>

#include "engine/core/Routine.h"
#include "engine/platform/LocalAdNetwork.h"

namespace eng {

class Button;
class Node;
class Text;

class LocalVideoAd final : public VideoAd {
 public:
  LocalVideoAd(LocalAdNetwork& network, kKind kind, std::string spotId, VideoAdEvents events);
  ~LocalVideoAd() override;
  LocalVideoAd(const LocalVideoAd&) = delete;
  LocalVideoAd& operator=(const LocalVideoAd&) = delete;

  void Load() override;
  // The panel's node is going (the scene's end): forget it.
  void OnScreenGone();
  bool IsLoaded() const override { return state_ == kState::Loaded; }
  void Show() override;

 private:
  enum class kState { Empty, Loading, Loaded, Playing };

  Routine Loading(LocalAdNetwork::Options options);
  Routine FailToPlay();
  Routine Playing(LocalAdNetwork::Options options);
  bool OpenScreen();
  void ShowProgress(float played, float length);
  void OnClose();
  void CloseScreen();
  static void Raise(const std::function<void()>& event);

  LocalAdNetwork& network_;
  kKind kind_;
  std::string spotId_;
  VideoAdEvents events_;
  kState state_ = kState::Empty;
  Node* screen_ = nullptr;
  Text* countText_ = nullptr;
  Node* progressFill_ = nullptr;  // optional: scaled along x as the video plays
  Button* skipButton_ = nullptr;
  Button* closeButton_ = nullptr;
  bool ended_ = false;    // played to its end
  bool stopped_ = false;  // cut off (stopped raised)
  bool closing_ = false;  // the player closed or skipped it
};

}  // namespace eng
