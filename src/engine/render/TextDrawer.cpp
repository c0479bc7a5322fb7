/*
 * Turns each Text into textures and draws them as quads. Draw and Bounds both go through
 * PictureOf, which returns the text's current picture, takes a matching one back from kept_, or
 * lays the text out again with bands that have no texture yet; Draw then makes a band's texture
 * once the band is in view. EndFrame advances the counter by which unused pictures age. Bands hold
 * raw texture pointers, so a picture has to be released or moved, not just dropped.
 */
#include "engine/render/TextDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRasterizer.h"

namespace eng {

namespace {

// A picture unused for this many frames is dropped.
constexpr uint64_t kKeepFrames = 300;

// Where the block sits in the rect: 0 left/top, 0.5 centre, 1 right/bottom.
Vec2 AlignFractions(Text::Align a) {
  // Column and row of a 3 by 3 grid: Left is 3, giving x 0 and y 0.5; Center is 4, giving 0.5 and
  // 0.5.
  const int i = static_cast<int>(a);  // TopLeft, Top, TopRight, Left, Center, ...
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

}  // namespace

// The SDL renderer must still exist here: its textures are destroyed with it, and these pointers
// would then dangle.
TextDrawer::~TextDrawer() {
  for (auto& [text, picture] : pictures_) Release(picture);
  for (Picture& picture : kept_) Release(picture);
}

void TextDrawer::Release(Picture& picture) {
  for (Band& band : picture.bands)
    if (band.texture) SDL_DestroyTexture(band.texture);
  picture.bands.clear();
  picture.layout.reset();
}

TextDrawer::Picture& TextDrawer::PictureOf(const Text& text, float wrapWidth, float scale) {
  Picture& picture = pictures_[&text];
  picture.lastDrawn = frame_;
  if (picture.scale == scale && picture.style.Matches(text, wrapWidth)) return picture;

  // A row of a list shows another record: its old picture is kept a while, and the
  // picture of the record it now shows is taken back if it was shown lately (a list
  // flung down and back up).
  Keep(picture);
  if (TakeKept(picture, text, wrapWidth, scale)) return picture;
  picture.style = TextStyle::Of(text, wrapWidth);
  picture.scale = scale;
  const TextLayout layout = TextLayout::Build(picture.style, scale);
  picture.width = layout.Width();
  picture.height = layout.Height();
  picture.outline = layout.Outline();
  ++rasterised_;
  for (const TextRasterizer::BandLines& lines : TextRasterizer::Bands(layout))
    picture.bands.push_back({lines});
  if (!picture.bands.empty()) picture.layout = layout;
  return picture;
}

size_t TextDrawer::Pixels(const Picture& picture) {
  return static_cast<size_t>(picture.width + 2 * picture.outline) * (picture.height + 2 * picture.outline);
}

void TextDrawer::Keep(Picture& picture) {
  if (picture.bands.empty() || picture.layout) {  // nothing made, or not all of it: not worth keeping
    Release(picture);
    return;
  }
  keptPixels_ += Pixels(picture);
  kept_.push_back(std::move(picture));
  picture = Picture{};
  // keptPixels_ is the sum of Pixels over kept_, so kept_ is not empty while the loop runs. A
  // picture larger than the whole budget pushes out everything, itself included.
  while (keptPixels_ > kKeptPixels) {
    keptPixels_ -= Pixels(kept_.front());
    Release(kept_.front());
    kept_.erase(kept_.begin());
  }
}

bool TextDrawer::TakeKept(Picture& picture, const Text& text, float wrapWidth, float scale) {
  const auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Picture& p) {
    return p.scale == scale && p.style.Matches(text, wrapWidth);
  });
  if (it == kept_.end()) return false;
  keptPixels_ -= Pixels(*it);
  // Keep has already emptied `picture`, so the assignment overwrites no live texture.
  picture = std::move(*it);
  picture.lastDrawn = frame_;
  kept_.erase(it);
  return true;
}

bool TextDrawer::MakeBand(Picture& picture, Band& band) {
  if (band.failed || !picture.layout) return false;
  // The band's pixels go as soon as its texture has them.
  SurfacePtr surface = TextRasterizer::RasterizeBand(*picture.layout, band.lines);
  band.texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr;
  if (!band.texture) {
    // A missing surface was already logged by RasterizeBand. Marking the band failed prevents a
    // retry, and another log line, each frame.
    if (surface) Log::Warning(std::string("text: cannot make a texture: ") + SDL_GetError());
    band.failed = true;
    return false;
  }
  SDL_SetTextureBlendMode(band.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(band.texture, SDL_ScaleModeLinear);
  // With no band left to make, the layout goes; its absence is also how Keep knows the picture is
  // complete.
  if (std::all_of(picture.bands.begin(), picture.bands.end(),
                  [](const Band& b) { return b.texture || b.failed; }))
    picture.layout.reset();
  return true;
}

void TextDrawer::Draw(QuadDrawer& out, const Text& text, const Rect& local, const Affine2& world,
                      float alpha) {
  // Colour alpha 200 in a group at 0.5 gives 100. An opacity that rounds to 0 returns before any
  // layout is done.
  const auto a =
      static_cast<uint8_t>(std::lround(std::clamp(alpha * text.color.a / 255.0f, 0.0f, 1.0f) * 255));
  if (a == 0 || text.text.empty()) return;
  const float scale = out.View().Scale();
  Picture& picture = PictureOf(text, TextStyle::WrapWidthFor(text, local.width), scale);
  if (picture.bands.empty()) return;

  const Vec2 align = AlignFractions(text.alignment);
  const float blockW = picture.width / scale, blockH = picture.height / scale, pad = picture.outline / scale;
  // Canvas y points up while picture rows run down, so offsets are subtracted from the top edge.
  // The pad moves the corner outwards so that the block, not its outline, is aligned.
  const float left = local.Left() + (local.width - blockW) * align.x - pad;
  const float top = local.Top() - (local.height - blockH) * align.y + pad;
  const Color tint{255, 255, 255, a};
  const int width = picture.width + 2 * picture.outline;
  for (Band& band : picture.bands) {
    const int height = band.lines.height;
    const float h = height / scale;
    const Rect dst{left, top - band.lines.top / scale - h, width / scale, h};
    if (!out.Shows(world, dst) || (!band.texture && !MakeBand(picture, band))) continue;
    const TextureRegion region{
        band.texture, width, height, {0, 0, static_cast<float>(width), static_cast<float>(height)}};
    out.Draw(region, world, dst, tint, true);
  }
}

// Repeats Draw's placement arithmetic for the whole block, so the two must change together. It
// makes no texture and ignores opacity.
PixelRect TextDrawer::Bounds(const QuadDrawer& out, const Text& text, const Rect& local,
                             const Affine2& world) {
  if (text.text.empty()) return {};
  const float scale = out.View().Scale();
  const Picture& picture = PictureOf(text, TextStyle::WrapWidthFor(text, local.width), scale);
  if (picture.bands.empty()) return {};
  const Vec2 align = AlignFractions(text.alignment);
  const float blockW = picture.width / scale, blockH = picture.height / scale, pad = picture.outline / scale;
  const float left = local.Left() + (local.width - blockW) * align.x - pad;
  const float top = local.Top() - (local.height - blockH) * align.y + pad;
  const float w = blockW + 2 * pad, h = blockH + 2 * pad;
  return out.Bounds(world, {left, top - h, w, h});
}

void TextDrawer::Forget() {
  for (auto& [text, picture] : pictures_) Release(picture);
  pictures_.clear();
}

void TextDrawer::EndFrame() {
  ++frame_;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    // A picture last drawn in frame 10 goes when the counter reaches 311.
    if (frame_ - it->second.lastDrawn > kKeepFrames) {
      Release(it->second);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(kept_, [&](Picture& p) {
    if (frame_ - p.lastDrawn <= kKeepFrames) return false;
    // Subtracted here too, or the budget in Keep would count pictures that are gone.
    keptPixels_ -= Pixels(p);
    Release(p);
    return true;
  });
}

}  // namespace eng
