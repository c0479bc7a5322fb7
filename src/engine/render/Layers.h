#pragma once
// What is drawn over the backdrop, kept as layers as a browser's compositor keeps them.
// Every node with an OpacityGroup (each window, each row of a list) starts a layer
// of its own; the scene's roots hold what is under none. A run of drawing nodes of one
// layer (its chunk: a layer nested inside another cuts it) is drawn once into a texture
// the size of what it covers and composited as one quad while it stays the same; a
// layer that only moves, fades or scales is composited, not drawn again.
//
// A chunk is the same when the bytes describing what its nodes draw, relative to
// their layer (place, size, colour, sprite, text and its style, masks, which nodes in
// which order), are the same as when its texture was drawn, and no sprite has looked
// different since: exact, never a guess. A node that changes in three of four frames
// (a shaking icon, a counting label) is drawn directly and cuts its chunk; a chunk
// that changes again within a few frames of its last change, one of a single node,
// one larger than the target and those past the budget of textures are drawn directly.
//
// Compositing needs premultiplied blending of the textures (the GL and GLES renderers,
// so the window and the browser); a renderer without it (the software renderer of the
// screenshots) draws every node directly, its pictures unchanged.
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/ChangeHistory.h"
#include "engine/render/QuadDrawer.h"
#include "engine/scene/Affine2.h"

namespace eng {

class Node;

class Layers {
 public:
  // A layer this frame: where its node is, its opacity and the clip of the masks over it.
  struct Root {
    const Node* node = nullptr;
    Affine2 world;
    float alpha = 1;
    PixelRect clip;
  };
  // A drawing node over the backdrop, in drawing order. `signature` is a range of the
  // frame's signature (what it draws, relative to its layer); `bounds` the pixels it
  // covers now, within `layerClip`, the clip of the masks inside its layer (the whole
  // layer when none); `clip` the clip it is drawn with directly.
  struct Item {
    const Node* node = nullptr;
    Affine2 world;
    float alpha = 1;
    PixelRect clip;
    size_t root = 0;
    size_t signatureBegin = 0, signatureEnd = 0;
    PixelRect bounds;
    PixelRect layerClip;
  };
  // The layer clip of a node under no mask of its layer.
  static const PixelRect kWhole;
  // What became of a chunk this frame (tests check the rules by it).
  enum class Use { Direct, Composed, Composited };
  struct Chunk {
    const Node* first;
    size_t items;
    Use use;
  };
  // Draws an item's own image and text with `out` (the target or a layer's texture),
  // at `world` and `alpha`.
  using DrawItem = std::function<void(QuadDrawer& out, const Item& item, const Affine2& world, float alpha)>;

  // The textures are in `pixelFormat`, the target's own (see Renderer).
  Layers(SDL_Renderer* renderer, Uint32 pixelFormat);
  ~Layers();
  Layers(const Layers&) = delete;
  Layers& operator=(const Layers&) = delete;

  // False on a renderer that cannot composite them: everything is drawn directly.
  bool Supported() const { return supported_; }
  // Everything is drawn directly from now on.
  void Disable() { supported_ = false; }
  // A new frame drawn through `view`; `spriteGeneration` is the texture cache's.
  void BeginFrame(const Viewport& view, uint64_t spriteGeneration);
  size_t AddRoot(const Root& root);
  // The frame's signature: the renderer appends each item's bytes before AddItem.
  std::string& Signature() { return signature_; }
  void AddItem(const Item& item);
  // Draws the items in order, each chunk from its texture or directly.
  void Draw(QuadDrawer& out, const DrawItem& draw);
  // Every texture is drawn again on its next use (a picture it lacked has arrived).
  void Forget();
  const std::vector<Chunk>& LastFrame() const { return chunks_; }

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::string composed;  // the signature of what the texture holds
    uint64_t generation = 0;
    PixelRect bounds;         // where it was drawn, in target pixels
    Affine2 world;            // its layer's place then
    std::string last;         // last frame's signature of the chunk
    Affine2 lastWorld;        // and its layer's place
    uint64_t lastChange = 0;  // the frame it last changed in (0: it is new)
    uint64_t lastUsed = 0;
  };
  // Whether the item has changed in three of the last four frames.
  bool Busy(const Item& item);
  // The end of the chunk that starts at `begin` (one past its last item).
  size_t ChunkEnd(size_t begin, const std::vector<bool>& busy) const;
  Use Decide(Cached& cached, const Root& root, const std::string& signature, const PixelRect& bounds);
  void Compose(Cached& cached, const std::string& signature, const PixelRect& bounds, size_t begin,
               size_t end, const DrawItem& draw);
  void Composite(const Cached& cached, const Root& root, QuadDrawer& out);
  bool MakeTexture(Cached& cached, int width, int height);
  static void Release(Cached& cached);
  void Prune();

  SDL_Renderer* renderer_;
  Uint32 pixelFormat_;
  SDL_BlendMode premultiplied_;
  QuadDrawer into_;  // draws into a layer's texture
  bool supported_ = false;
  Viewport view_;
  uint64_t frame_ = 0;
  uint64_t generation_ = 0;
  std::vector<Root> roots_;
  std::vector<Item> items_;
  std::string signature_;
  std::vector<Chunk> chunks_;
  std::unordered_map<const Node*, Cached> cached_;  // by the chunk's first node
  ChangeHistory history_;
  double area_ = 0;  // of the layers composited this frame, in pixels

  // Textures altogether at most this many target areas (the backdrop's two aside).
  static constexpr double kBudget = 2;
  // A chunk that changes again within this many frames is drawn directly.
  static constexpr uint64_t kSettleFrames = 8;
  // A texture not used for this many frames goes.
  static constexpr uint64_t kDropFrames = 60;
};

}  // namespace eng
