#pragma once
// The bottom of a frame kept as a picture. From the last image that paints the whole
// canvas opaquely, what is drawn up to a later full-canvas image (the map, its region
// overlay, its castles and the dimming under a window) is composed into a texture the
// size of the target once it has stood still for a frame, and copied unscaled while
// it stays as it is. A still screen then pays one plain copy for it instead of
// several scaled, blended layers, on GL and on the software renderer alike; the
// pixels are the same either way, as the first layer is opaque.
//
// The renderer describes what each node draws as bytes (its signature); the longest
// run, from the full-canvas image on, whose bytes match last frame's is what the
// texture holds (a longer one replaces a shorter once it has stood for a few frames).
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/render/Viewport.h"

namespace eng {

class Backdrop {
 public:
  // Where a run may end: after `nodes` drawing nodes, `bytes` of the signature.
  struct Stop {
    size_t nodes = 0;
    size_t bytes = 0;
  };

  explicit Backdrop(SDL_Renderer* renderer);
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  // Called every frame with this frame's signature and stops. How many drawing nodes
  // come from the texture (0: none); NeedsComposing() then says whether to draw them
  // into it first.
  size_t Use(const std::string& signature, const std::vector<Stop>& stops, int targetWidth, int targetHeight);
  bool NeedsComposing() const { return needsComposing_; }
  // What the texture holds is drawn again on its next use (a picture it lacked has arrived).
  void Forget() { composed_.clear(); }
  // Drawing goes into the texture until EndCompose().
  void BeginCompose();
  void EndCompose();
  // Copies the composed picture into the canvas area of the target.
  void Copy(const PixelRect& canvas);

 private:
  bool MakeTexture();

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool supported_ = false;
  bool needsComposing_ = false;
  std::string last_;      // last frame's signature
  std::string composed_;  // the signature of what the texture holds
  std::string pending_;   // what it will hold once composed
  static constexpr int kSettleFrames = 8;
  size_t candidateBytes_ = 0;  // the longest still run of the last frames
  int candidateFrames_ = 0;    // how many frames in a row it has been the same
};

}  // namespace eng
