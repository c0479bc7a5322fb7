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
// on (clipped by its masks) comes from a Backdrop while it stands still, and on GL what
// follows the backdrop from the Layers of its opacity groups. Opacity is the colour's
// alpha times every enclosing OpacityGroup's alpha; a Button tints its node's Image.
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Backdrop.h"
#include "engine/render/ChangeHistory.h"
#include "engine/render/ImageDrawer.h"
#include "engine/render/Layers.h"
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
    layers_.Forget();
  }
  // The fonts changed (a fuller face arrived): every text is drawn again with them.
  void ForgetTexts() {
    texts_.Forget();
    backdrop_.Forget();
    layers_.Forget();
  }
  const TextDrawer& Texts() const { return texts_; }
  const Layers& Layering() const { return layers_; }
  // Draws every node directly, every frame, keeping no picture: what the pictures must
  // look like (tests compare them with it).
  void DrawEverythingDirectly();

 private:
  // Where a node draws: its place and opacity, the clip of its masks, and its layer,
  // its place in the layer's space and the masks inside the layer (in that space, and
  // in pixels now).
  struct Place {
    Affine2 world;
    float alpha = 1;
    PixelRect clip;
    size_t layer = 0;
    Affine2 relative;
    bool layerMasked = false;
    Rect layerMaskRect;
    PixelRect layerClip = Layers::kWhole;
  };
  void DrawTree(const Node& node, const Place& parent);
  // Draws what the node itself shows, or hands it to the layers.
  void Emit(const Node& node, const Place& place);
  void DrawOwnGraphics(QuadDrawer& out, const Node& node, const Affine2& world, float alpha);
  void DrawBars();
  // Walks the tree as DrawTree does and keeps in cover_ the last node whose image
  // covers the whole canvas opaquely, and the drawing nodes from it on, each with
  // the clip of its masks (a scrolling list's rows too), that a backdrop may hold.
  void FindCover(const Node& node, const Affine2& parentWorld, float parentAlpha, const PixelRect& clip);
  void Collect(const Node& node, const Affine2& world, float alpha, const PixelRect& clip);
  // Puts the backdrop on the target; how many of the collected nodes it holds.
  size_t DrawBackdrop();
  struct LayerNode;
  // The pixels a node covers now (its text may overflow its rect), within its clip.
  PixelRect Covers(const LayerNode& node);
  // Whether a busy node covering `covers` is kept out of the backdrop: a place of at most
  // a sixteenth of the target, an eighth for them all in a frame.
  bool SmallHole(const PixelRect& covers);
  // Draws the places of the busy nodes among the first `held` again over the backdrop.
  void RepaintHoles(size_t held);

  SDL_Renderer* target_;
  QuadDrawer out_;
  TextureCache textures_;
  ImageDrawer images_;
  TextDrawer texts_;
  Backdrop backdrop_;
  Layers layers_;
  struct LayerNode {
    const Node* node;
    Affine2 world;
    float alpha;
    PixelRect clip;     // where its masks let it draw
    bool hole = false;  // busy: not in the pictures, its place drawn again each frame
  };
  PixelRect canvas_;
  const Node* cover_ = nullptr;
  std::vector<LayerNode> layerNodes_;  // from cover_ on, in drawing order
  std::string signature_;              // what they draw, as bytes
  std::vector<Backdrop::Stop> stops_;  // where the backdrop may end
  bool collecting_ = false;            // FindCover: the nodes go on
  bool hiding_ = false;                // DrawTree: nothing drawn yet shows
  const Node* lastHidden_ = nullptr;   // the last node the backdrop holds
  bool holes_ = false;                 // busy nodes are kept out of the backdrop
  bool direct_ = false;                // no backdrop, no layers
  ChangeHistory changes_;              // which nodes of the backdrop keep changing
  std::vector<PixelRect> holeRects_;   // this frame's places of busy nodes
  double holeArea_ = 0;                // and their pixels
  uint64_t frame_ = 0;
};

}  // namespace eng
