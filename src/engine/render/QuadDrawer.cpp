/*
 * Maps rectangles and fans from local space to target pixels and picks the SDL call that paints
 * them. Fill and Draw go through SnappedRect when the world has no rotation or skew, and otherwise
 * through Triangles, which converts the points and hands them to TrianglesInPixels. DrawPieces has
 * its corners in pixels already, so it collects quads in points_, uvs_ and indices_ and calls
 * TrianglesInPixels directly. The viewport and the clip must be set before drawing: every position
 * depends on the first, and Shows and CropToClip test against the stored clip_. The member vectors
 * are scratch space, refilled by the calls that use them.
 */
#include "engine/render/QuadDrawer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(float v) { return static_cast<int>(std::lround(v)); }

SDL_Color ToSdl(Color c) { return {c.r, c.g, c.b, c.a}; }

// A texel times the drawing colour, rounded as 8-bit GPU arithmetic rounds it.
Color Multiply(Color a, Color b) {
  // Adding 127 before the division rounds to nearest, so 255 leaves the other factor as it is:
  // (200 * 255 + 127) / 255 is 200. The products are computed as int and cannot overflow.
  auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

}  // namespace

QuadDrawer::QuadDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  // SDL returns 0 on success. If the query fails, software_ stays false and the GPU paths are
  // used.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Takes the extremes of all four corners, because a rotation or a flip can make any of them the
// leftmost or topmost. The size is the difference of the rounded edges, not the rounded size, so
// neighbours that share an edge share its pixel: edges at 10.4 and 20.6 give x 10 and width 11,
// and a neighbour starting at 20.6 starts at 21.
PixelRect QuadDrawer::Bounds(const Affine2& world, const Rect& local) const {
  const Vec2 corners[] = {
      ToPixel(world, {local.Left(), local.Bottom()}), ToPixel(world, {local.Right(), local.Bottom()}),
      ToPixel(world, {local.Left(), local.Top()}), ToPixel(world, {local.Right(), local.Top()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {Round(x0), Round(y0), Round(x1) - Round(x0), Round(y1) - Round(y0)};
}

bool QuadDrawer::Shows(const Affine2& world, const Rect& local) const {
  const PixelRect r = Bounds(world, local);
  // A pixel to spare on each side: snapping may move a picture's edges by under one.
  return r.x - 1 < clip_.x + clip_.w && clip_.x < r.x + r.w + 1 && r.y - 1 < clip_.y + clip_.h &&
         clip_.y < r.y + r.h + 1;
}

// Meant for worlds that pass AxisAligned. Without keepSize, width and height are ignored and both
// edges are rounded; with it, they are the size in texels that the result should keep if it can.
SDL_Rect QuadDrawer::SnappedRect(const Affine2& world, const Rect& local, bool keepSize, int width,
                                 int height) const {
  const PixelRect r = Bounds(world, local);
  if (!keepSize) return {r.x, r.y, r.w, r.h};
  // Keep the exact size when the wanted size is within a pixel of it.
  const Vec2 a = ToPixel(world, {local.Left(), local.Top()});
  const Vec2 b = ToPixel(world, {local.Right(), local.Bottom()});
  const float wantW = std::abs(b.x - a.x), wantH = std::abs(b.y - a.y);
  // For a picture 32 wide, a wanted width of 32.6 stays 32 and is copied texel for pixel, while
  // 33.2 is more than a pixel off and becomes 33.
  const int w = std::abs(wantW - width) < 1 ? width : Round(wantW);
  const int h = std::abs(wantH - height) < 1 ? height : Round(wantH);
  // The smaller coordinate is the left or top edge even when the world mirrors the rectangle, so
  // the result has a positive size and the caller passes the flip separately.
  return {Round(std::min(a.x, b.x)), Round(std::min(a.y, b.y)), w, h};
}

void QuadDrawer::SetClip(const PixelRect& clip) {
  // A negative size becomes 0. The copy in clip_ has to match what SDL was told, so a clip that
  // affects drawing here should be set through this method and not on the renderer alone.
  clip_ = {clip.x, clip.y, std::max(clip.w, 0), std::max(clip.h, 0)};
  SDL_RenderSetClipRect(renderer_, &clip_);
}

void QuadDrawer::Fill(const Affine2& world, const Rect& local, Color color) {
  if (color.a == 0) return;
  // A quarter turn counts as rotated too, since b and c are not zero then, and takes the triangle
  // path.
  if (AxisAligned(world)) {
    FillPixels(SnappedRect(world, local, false, 0, 0), color);
    return;
  }
  const Vec2 points[] = {{local.Left(), local.Top()},
                         {local.Right(), local.Top()},
                         {local.Right(), local.Bottom()},
                         {local.Left(), local.Bottom()}};
  // Two triangles that share the diagonal from the top-left corner to the bottom-right one.
  const int indices[] = {0, 1, 2, 0, 2, 3};
  Triangles(nullptr, world, points, nullptr, 4, indices, 6, color);
}

void QuadDrawer::Draw(const TextureRegion& region, const Affine2& world, const Rect& local, Color color,
                      bool keepSize, bool opaque) {
  if (!region.texture || color.a == 0 || region.texels.width <= 0 || region.texels.height <= 0) return;
  const Rect& t = region.texels;
  if (AxisAligned(world)) {
    // Both source edges are rounded, as for the destination, and at least one texel is kept: a
    // region from 3.1 to 3.3 rounds to an empty span at 3 and is widened to 1.
    SDL_Rect src{Round(t.x), Round(t.y), std::max(1, Round(t.x + t.width) - Round(t.x)),
                 std::max(1, Round(t.y + t.height) - Round(t.y))};
    SDL_Rect dst = SnappedRect(world, local, keepSize, src.w, src.h);
    if (dst.w <= 0 || dst.h <= 0) return;
    // The destination rectangle has no sign, so mirroring has to be read from the scale factors of
    // the matrix.
    const int flip = (world.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (world.d < 0 ? SDL_FLIP_VERTICAL : 0);
    // SDL's software renderer scales a copy that reaches past the picture's edge (or
    // flips one) through a temporary surface as big as the whole texture: hand it
    // only the part that shows.
    const bool scaled = src.w != dst.w || src.h != dst.h;
    // CropToClip rewrites src and dst in place. Whether the copy is scaled was decided before
    // that, from the full sizes.
    if (software_ && (scaled || flip != 0) && !CropToClip(src, dst, flip)) return;
    // Colour and alpha modulation are stored in the texture and outlast the call, so both are set
    // before each copy, even for plain white.
    SDL_SetTextureColorMod(region.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(region.texture, color.a);
    const bool solid = opaque && color.a == 255;
    // Only a texture of opaque texels under full alpha may skip blending; with any alpha below 255
    // the pixels underneath have to show through.
    if (solid) SDL_SetTextureBlendMode(region.texture, SDL_BLENDMODE_NONE);
    if (flip == 0) {
      SDL_RenderCopy(renderer_, region.texture, &src, &dst);
    } else {
      SDL_RenderCopyEx(renderer_, region.texture, &src, &dst, 0, nullptr,
                       static_cast<SDL_RendererFlip>(flip));
    }
    // The blend mode also stays with the texture, and later draws of it count on blending being
    // on.
    if (solid) SDL_SetTextureBlendMode(region.texture, SDL_BLENDMODE_BLEND);
    return;
  }
  // A size of 0 would divide by zero, so it counts as 1.
  const float tw = static_cast<float>(std::max(region.textureWidth, 1));
  const float th = static_cast<float>(std::max(region.textureHeight, 1));
  const float u0 = t.x / tw, u1 = (t.x + t.width) / tw, v0 = t.y / th, v1 = (t.y + t.height) / th;
  const Vec2 points[] = {{local.Left(), local.Top()},
                         {local.Right(), local.Top()},
                         {local.Right(), local.Bottom()},
                         {local.Left(), local.Bottom()}};
  // In the same corner order as the points: v0, the upper texel row, goes with the local top.
  const Vec2 uvs[] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  Triangles(region.texture, world, points, uvs, 4, indices, 6, color);
}

bool QuadDrawer::CropToClip(SDL_Rect& src, SDL_Rect& dst, int flip) const {
  // One axis: the visible span of the destination, and the source cut in proportion,
  // rounded as SDL rounds when it clips a scaled copy itself.
  auto crop = [](int& srcPos, int& srcLen, int& dstPos, int& dstLen, int clipPos, int clipLen, bool flipped) {
    // For example, 40 texels drawn over pixels 0 to 80 with a clip from 20 to 70: there is half a
    // texel to a pixel, so 10 texels are cut at the start and 5 at the end. The copy becomes
    // texels 10 to 35 onto pixels 20 to 70.
    const int from = std::max(dstPos, clipPos), to = std::min(dstPos + dstLen, clipPos + clipLen);
    if (from >= to) return false;
    // The span is not empty here, so dstLen is above zero.
    const double texelsPerPixel = static_cast<double>(srcLen) / dstLen;
    double cutStart = (from - dstPos) * texelsPerPixel, cutEnd = (dstPos + dstLen - to) * texelsPerPixel;
    // A mirrored copy shows the end of the source at the start of the destination, so the cuts
    // change sides: the example above would keep texels 5 to 30.
    if (flipped) std::swap(cutStart, cutEnd);
    const double first = srcPos + cutStart, last = srcPos + srcLen - cutEnd;
    srcPos = static_cast<int>(std::lround(first));
    srcLen = std::max(1, static_cast<int>(std::lround(last - first)));
    dstPos = from;
    dstLen = to - from;
    return true;
  };
  // The horizontal cut is written back before the vertical one is tried, so after a false result
  // the rectangles may be half changed and must not be used.
  return crop(src.x, src.w, dst.x, dst.w, clip_.x, clip_.w, flip & SDL_FLIP_HORIZONTAL) &&
         crop(src.y, src.h, dst.y, dst.h, clip_.y, clip_.h, flip & SDL_FLIP_VERTICAL);
}

void QuadDrawer::DrawPieces(const TextureRegion& texture, const Affine2& world, const Piece* pieces,
                            int count, Color color, bool opaque) {
  if (!texture.texture || color.a == 0 || count <= 0) return;
  if (software_) {
    // A flat piece is the same colour scaled or not: a fill costs a fraction of a scaled copy.
    for (int i = 0; i < count; ++i) {
      if (pieces[i].flat && AxisAligned(world)) {
        Fill(world, pieces[i].local, Multiply(*pieces[i].flat, color));
      } else {
        Draw({texture.texture, texture.textureWidth, texture.textureHeight, pieces[i].texels}, world,
             pieces[i].local, color, false, opaque);
      }
    }
    return;
  }
  const float tw = static_cast<float>(std::max(texture.textureWidth, 1));
  const float th = static_cast<float>(std::max(texture.textureHeight, 1));
  // Clearing keeps the capacity, so a steady scene stops allocating after the first frames.
  points_.clear();
  uvs_.clear();
  indices_.clear();
  fills_.clear();
  const bool snap = AxisAligned(world);
  for (int i = 0; i < count; ++i) {
    const Rect& l = pieces[i].local;
    const Rect& t = pieces[i].texels;
    const Vec2 corners[] = {
        {l.Left(), l.Top()}, {l.Right(), l.Top()}, {l.Right(), l.Bottom()}, {l.Left(), l.Bottom()}};
    Vec2 pixels[4];
    for (int k = 0; k < 4; ++k) {
      pixels[k] = ToPixel(world, corners[k]);
      if (snap)
        pixels[k] = {std::round(pixels[k].x),
                     std::round(pixels[k].y)};  // edges on whole pixels, as the rectangle copies have
    }
    const Vec2 uvs[] = {{t.x / tw, t.y / th},
                        {(t.x + t.width) / tw, t.y / th},
                        {(t.x + t.width) / tw, (t.y + t.height) / th},
                        {t.x / tw, (t.y + t.height) / th}};
    const Color fill = pieces[i].flat ? Multiply(*pieces[i].flat, color) : Color{};
    // AddFlatPiece returns false before it has added anything, so the whole quad can be added in
    // its place. The fill colour is an unused default for a piece that is not flat.
    if (!snap || !pieces[i].flat || !AddFlatPiece(pixels, uvs, t, fill)) AddQuad(pixels, uvs);
  }
  if (!indices_.empty()) {
    // Geometry blends by its texture's mode.
    const bool solid = opaque && color.a == 255;
    if (solid) SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_NONE);
    TrianglesInPixels(texture.texture, points_.data(), uvs_.data(), static_cast<int>(points_.size()),
                      indices_.data(), static_cast<int>(indices_.size()), color);
    if (solid) SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
  }
  // The insides come after the whole batch, so pieces that overlap one another would not keep
  // their order here; cells that only touch are unaffected.
  for (const auto& [rect, c] : fills_) FillPixels(rect, c);
}

void QuadDrawer::AddQuad(const Vec2 (&pixels)[4], const Vec2 (&uvs)[4]) {
  // Indices count from the start of the batch, so the number of points already there is added.
  // points_ and uvs_ must grow together, as one index reads both.
  const int base = static_cast<int>(points_.size());
  points_.insert(points_.end(), pixels, pixels + 4);
  uvs_.insert(uvs_.end(), uvs, uvs + 4);
  for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

bool QuadDrawer::AddFlatPiece(const Vec2 (&pixels)[4], const Vec2 (&uvs)[4], const Rect& texels, Color fill) {
  // pixels[0] is the top-left corner of the piece's own space, pixels[2] the bottom-right
  // (either may be flipped). Filtering reaches one texel around each sample: keep a
  // frame of a texel and a pixel more textured, and fill what it encloses.
  const float w = std::abs(pixels[2].x - pixels[0].x), h = std::abs(pixels[2].y - pixels[0].y);
  if (texels.width <= 0 || texels.height <= 0) return false;
  // The inset is the size of one texel on screen, rounded up, plus a pixel. Ten texels over 100
  // pixels give 10 + 1 = 11, which leaves 78 pixels to fill.
  const float insetX = std::ceil(w / texels.width) + 1, insetY = std::ceil(h / texels.height) + 1;
  // Pieces one or two texels across always end here, as their two insets take up the full width.
  // An empty piece does too, so the divisions by w and h below never meet zero.
  if (2 * insetX >= w || 2 * insetY >= h) return false;
  // Cuts in pixels (whole ones) and as fractions of the piece, for the texture.
  const float dx = pixels[1].x > pixels[0].x ? 1 : -1, dy = pixels[3].y > pixels[0].y ? 1 : -1;
  const float px[] = {pixels[0].x, pixels[0].x + dx * insetX, pixels[1].x - dx * insetX, pixels[1].x};
  const float py[] = {pixels[0].y, pixels[0].y + dy * insetY, pixels[3].y - dy * insetY, pixels[3].y};
  // The cuts lie at the same fractions in the texture as on screen, so the frame samples what the
  // uncut quad would have sampled there.
  const float fx[] = {0, insetX / w, 1 - insetX / w, 1};
  const float fy[] = {0, insetY / h, 1 - insetY / h, 1};
  auto uv = [&](int col, int row) {
    return Vec2{uvs[0].x + (uvs[1].x - uvs[0].x) * fx[col], uvs[0].y + (uvs[3].y - uvs[0].y) * fy[row]};
  };
  auto cell = [&](int col0, int col1, int row0, int row1) {
    const Vec2 p[] = {{px[col0], py[row0]}, {px[col1], py[row0]}, {px[col1], py[row1]}, {px[col0], py[row1]}};
    const Vec2 t[] = {uv(col0, row0), uv(col1, row0), uv(col1, row1), uv(col0, row1)};
    AddQuad(p, t);
  };
  // The side strips span only the middle row, so no pixel is covered twice and a translucent
  // colour is not blended twice at the corners.
  cell(0, 3, 0, 1);  // frame: top, bottom, left and right strips
  cell(0, 3, 2, 3);
  cell(0, 1, 1, 2);
  cell(2, 3, 1, 2);
  // On a flipped piece the second cut lies before the first, hence min and abs. The corners were
  // rounded by the caller and the insets are whole, so the casts drop no fraction.
  const SDL_Rect inside{static_cast<int>(std::min(px[1], px[2])), static_cast<int>(std::min(py[1], py[2])),
                        static_cast<int>(std::abs(px[2] - px[1])), static_cast<int>(std::abs(py[2] - py[1]))};
  fills_.emplace_back(inside, fill);
  return true;
}

void QuadDrawer::FillPixels(const SDL_Rect& r, Color color) {
  if (color.a == 0 || r.w <= 0 || r.h <= 0) return;
  // Opaque fills skip blending: cheaper on software rasterisers, same pixels.
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer_, &r);
}

void QuadDrawer::Fan(SDL_Texture* texture, const Affine2& world, const std::vector<Vec2>& points,
                     const std::vector<Vec2>& uvs, Color color) {
  if (points.size() < 3 || color.a == 0) return;
  indices_.clear();
  // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4. The last point is not joined back to
  // points[1], so a closed shape has to repeat its first rim point at the end.
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices_.push_back(0);
    indices_.push_back(i);
    indices_.push_back(i + 1);
  }
  Triangles(texture, world, points.data(), texture ? uvs.data() : nullptr, static_cast<int>(points.size()),
            indices_.data(), static_cast<int>(indices_.size()), color);
}

void QuadDrawer::Triangles(SDL_Texture* texture, const Affine2& world, const Vec2* points, const Vec2* uvs,
                           int count, const int* indices, int indexCount, Color color) {
  // The points must not lie in pixels_ itself, which is resized before they are read.
  pixels_.resize(count);
  for (int i = 0; i < count; ++i) pixels_[i] = ToPixel(world, points[i]);
  TrianglesInPixels(texture, pixels_.data(), uvs, count, indices, indexCount, color);
}

void QuadDrawer::TrianglesInPixels(SDL_Texture* texture, const Vec2* pixels, const Vec2* uvs, int count,
                                   const int* indices, int indexCount, Color color) {
  vertices_.resize(count);
  for (int i = 0; i < count; ++i) {
    vertices_[i].position = {pixels[i].x, pixels[i].y};
    vertices_[i].color = ToSdl(color);
    vertices_[i].tex_coord = uvs ? SDL_FPoint{uvs[i].x, uvs[i].y} : SDL_FPoint{0, 0};
  }
  if (texture) {
    // The vertices carry tint and alpha.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  // This mode applies to triangles without a texture. It has to be set again because FillPixels
  // leaves blending off after an opaque fill.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), count, indices, indexCount);
}

}  // namespace eng
