#pragma once
// Draws rectangles and fans of a node's local space into an SDL renderer. Shapes
// that stay axis-aligned go through SDL's rectangle copies, with edges on whole
// pixels so nine-slice pieces meet without seams; rotated ones become triangles.
#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "engine/render/Viewport.h"
#include "engine/scene/Affine2.h"

namespace eng {

// A texture and the part of it to draw, in texels (y down).
struct TextureRegion {
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
  Rect texels;
};

class QuadDrawer {
 public:
  explicit QuadDrawer(SDL_Renderer* renderer);

  // The letterbox to draw through (set every frame: windows resize).
  void SetViewport(const Viewport& viewport) { viewport_ = viewport; }
  const Viewport& View() const { return viewport_; }
  SDL_Renderer* Target() const { return renderer_; }

  // `local` is a rectangle of the node's space; `world` maps that space to the canvas.
  void Fill(const Affine2& world, const Rect& local, Color color);
  // keepSize: the picture keeps its pixel size when the edges fall between pixels
  // (text stays sharp); otherwise both edges are rounded (pieces meet exactly).
  // opaque: every texel is opaque, so under an opaque colour it is copied unblended.
  void Draw(const TextureRegion& region, const Affine2& world, const Rect& local, Color color,
            bool keepSize = false, bool opaque = false);
  // One piece of a texture drawn over a local rectangle (nine-slice cells). `flat` is
  // the colour of all its texels when they are one colour.
  struct Piece {
    Rect texels;
    Rect local;
    std::optional<Color> flat;
  };
  // Several pieces of one texture: one draw call on a GPU renderer, where each call
  // costs more than its pixels; piece by piece on the software renderer, flat ones filled. On a GPU
  // renderer an opaque texture under an opaque colour is drawn without blending, and
  // the inside of a flat piece, where filtering reads only its own texels, is filled
  // with its colour rather than sampled (the same pixels, a fraction of llvmpipe's work).
  void DrawPieces(const TextureRegion& texture, const Affine2& world, const Piece* pieces, int count,
                  Color color, bool opaque = false);
  // Triangles (centre, points[i], points[i + 1]) of a local polygon around points[0]
  // being the centre; uvs are texture fractions of the same points. No texture: flat colour.
  void Fan(SDL_Texture* texture, const Affine2& world, const std::vector<Vec2>& points,
           const std::vector<Vec2>& uvs, Color color);

  // Pixel bounds of a local rectangle.
  PixelRect Bounds(const Affine2& world, const Rect& local) const;
  // Whether any of a local rectangle's bounds lies inside the clip.
  bool Shows(const Affine2& world, const Rect& local) const;
  // Drawing stays inside this pixel rectangle.
  void SetClip(const PixelRect& clip);

 private:
  bool AxisAligned(const Affine2& world) const { return world.b == 0 && world.c == 0; }
  Vec2 ToPixel(const Affine2& world, Vec2 local) const { return viewport_.CanvasToPixel(world.Apply(local)); }
  SDL_Rect SnappedRect(const Affine2& world, const Rect& local, bool keepSize, int width, int height) const;
  void Triangles(SDL_Texture* texture, const Affine2& world, const Vec2* points, const Vec2* uvs, int count,
                 const int* indices, int indexCount, Color color);
  void TrianglesInPixels(SDL_Texture* texture, const Vec2* pixels, const Vec2* uvs, int count,
                         const int* indices, int indexCount, Color color);
  // Appends a quad (corners in pixels, uvs as texture fractions) to the pieces batch.
  void AddQuad(const Vec2 (&pixels)[4], const Vec2 (&uvs)[4]);
  // A flat piece as a textured frame around a filled inside; false when it is too small.
  bool AddFlatPiece(const Vec2 (&pixels)[4], const Vec2 (&uvs)[4], const Rect& texels, Color fill);
  void FillPixels(const SDL_Rect& r, Color color);
  // Cuts a scaled copy down to the part inside the clip; false when none of it shows.
  bool CropToClip(SDL_Rect& src, SDL_Rect& dst, int flip) const;

  SDL_Renderer* renderer_;
  Viewport viewport_;
  SDL_Rect clip_{0, 0, 0, 0};
  bool software_ = false;
  std::vector<SDL_Vertex> vertices_;  // reused between draws
  std::vector<Vec2> points_;          // pieces, in pixels
  std::vector<Vec2> uvs_;
  std::vector<Vec2> pixels_;
  std::vector<int> indices_;
  std::vector<std::pair<SDL_Rect, Color>> fills_;  // insides of flat pieces
};

}  // namespace eng
