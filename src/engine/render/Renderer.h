#pragma once
// Draws the scene into an SDL renderer: the GL renderer of the game's window, or a
// software renderer onto a surface for screenshots (ScreenshotRenderer).
//
// The canvas is letterboxed into the target (black bars). Both roots are drawn,
// Root() first and PersistentRoot() over it, depth-first with children in order
// (the last child on top). For each active node: its Image, then its Text, then its
// children, clipped to its rect when it has a Mask (nested masks intersect).
// Inactive nodes and everything below them are skipped, and so is everything drawn
// before the last image that paints the whole canvas opaquely; what is drawn from it
// on (clipped by its masks) comes from a Backdrop while it stands still. Opacity is the colour's
// alpha times every enclosing OpacityGroup's alpha; a Button tints its node's Image.
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Backdrop.h"
#include "engine/render/ImageDrawer.h"
#include "engine/render/QuadDrawer.h"
#include "engine/render/TextDrawer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Viewport.h"
#include "engine/scene/Scene.h"

namespace eng {

class Renderer {
 public:
  // `target` is not owned. `pixelFormat` is the target's own, the one the backdrop's
  // pictures are kept in so that drawing into them and copying them out converts
  // nothing: a software renderer's surface format, or GL's, whose pixels are RGBA
  // bytes (llvmpipe composes into it a fifth to a third faster than into ARGB8888).
  Renderer(SDL_Renderer* target, Uint32 pixelFormat);
  static constexpr Uint32 kGlPixelFormat = SDL_PIXELFORMAT_RGBA32;

  // Asks SDL for GL window surfaces without depth or stencil buffers, which 2D drawing
  // never uses; call before the window and its renderer are made. With a depth buffer
  // llvmpipe turns off its fast paths, and flat fills cost it three to four times as much.
  static void PrepareGlWindow();

  // Clears the target and draws the scene as it is now. Presenting is the caller's.
  void Draw(const Scene& scene);
  // The letterbox of the target's current output size (the app maps mouse positions by it).
  Viewport CurrentViewport() const;

  TextureCache& Textures() { return textures_; }
  // Sprites found missing are looked for again, and what was drawn without them is
  // drawn again: files that arrived later (the browser build's second package).
  void ForgetMissingPictures() {
    textures_.ForgetMissing();
    backdrop_.Forget();
  }
  // The fonts changed (a fuller face arrived): every text is drawn again with them.
  void ForgetTexts() {
    texts_.Forget();
    backdrop_.Forget();
  }
  const TextDrawer& Texts() const { return texts_; }

 private:
  void DrawTree(const Node& node, const Affine2& parentWorld, float parentAlpha, const PixelRect& clip);
  void DrawOwnGraphics(const Node& node, const Affine2& world, float alpha);
  void DrawBars();
  // Walks the tree as DrawTree does and keeps in cover_ the last node whose image
  // covers the whole canvas opaquely, and the drawing nodes from it on, each with
  // the clip of its masks (a scrolling list's rows too), that a backdrop may hold.
  void FindCover(const Node& node, const Affine2& parentWorld, float parentAlpha, const PixelRect& clip);
  void Collect(const Node& node, const Affine2& world, float alpha, const PixelRect& clip);
  // Puts the backdrop on the target; how many of the collected nodes it holds.
  size_t DrawBackdrop();

  SDL_Renderer* target_;
  QuadDrawer out_;
  TextureCache textures_;
  ImageDrawer images_;
  TextDrawer texts_;
  Backdrop backdrop_;
  struct LayerNode {
    const Node* node;
    Affine2 world;
    float alpha;
    PixelRect clip;  // where its masks let it draw
  };
  PixelRect canvas_;
  const Node* cover_ = nullptr;
  std::vector<LayerNode> layerNodes_;  // from cover_ on, in drawing order
  std::string signature_;              // what they draw, as bytes
  std::vector<Backdrop::Stop> stops_;  // where the backdrop may end
  bool collecting_ = false;            // FindCover: the nodes go on
  bool hiding_ = false;                // DrawTree: nothing drawn yet shows
  const Node* lastHidden_ = nullptr;   // the last node the backdrop holds
};

}  // namespace eng
