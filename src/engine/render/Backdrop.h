#pragma once
// The bottom of a frame kept as a picture: the last image that paints the whole
// canvas opaquely and the full-canvas images drawn straight after it (the map and
// its region overlay) are composed into a texture the size of the target once they
// have stood still for a frame, and copied unscaled while they stay as they are.
// A still screen then pays one plain copy for them instead of several scaled,
// blended ones, on GL and on the software renderer alike; the pixels are the same
// either way, as the first layer is opaque.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Viewport.h"

namespace eng {

class Backdrop {
 public:
  // What a layer draws: a sprite (or a flat colour when the name is empty) over
  // these pixels, flipped or not, in this colour.
  struct Layer {
    std::string sprite;
    PixelRect pixels;
    Color color;
    int flip = 0;
    bool operator==(const Layer&) const = default;
  };

  explicit Backdrop(SDL_Renderer* renderer);
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  // Called every frame with this frame's layers (bottom first). True when they are to
  // come from the texture; NeedsComposing() then says whether to draw them into it first.
  bool Use(const std::vector<Layer>& layers, int targetWidth, int targetHeight);
  bool NeedsComposing() const { return !composed_; }
  // Drawing goes into the texture until EndCompose().
  void BeginCompose();
  void EndCompose();
  // Copies the composed picture into the canvas area of the target.
  void Copy(const PixelRect& canvas);

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool supported_ = false;
  bool composed_ = false;      // texture_ holds layers_
  std::vector<Layer> layers_;  // last frame's layers
};

}  // namespace eng
