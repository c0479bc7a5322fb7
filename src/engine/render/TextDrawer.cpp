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
  const int i = static_cast<int>(a);  // TopLeft, Top, TopRight, Left, Center, ...
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

}  // namespace

TextDrawer::~TextDrawer() {
  for (auto& [text, picture] : pictures_) Release(picture);
}

void TextDrawer::Release(Picture& picture) {
  for (Band& band : picture.bands)
    if (band.texture) SDL_DestroyTexture(band.texture);
  picture.bands.clear();
}

TextDrawer::Picture& TextDrawer::PictureOf(const Text& text, float wrapWidth, float scale) {
  Picture& picture = pictures_[&text];
  picture.lastDrawn = frame_;
  if (picture.scale == scale && picture.style.Matches(text, wrapWidth)) return picture;

  Release(picture);
  picture.style = TextStyle::Of(text, wrapWidth);
  picture.scale = scale;
  const TextLayout layout = TextLayout::Build(picture.style, scale);
  picture.width = layout.Width();
  picture.height = layout.Height();
  picture.outline = layout.Outline();
  ++rasterised_;
  // Each band's pixels go as soon as its texture has them.
  const bool whole = TextRasterizer::RasterizeEach(layout, [&](TextBand band) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, band.surface.get());
    if (!texture) {
      Log::Warning(std::string("text: cannot make a texture: ") + SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    picture.bands.push_back({texture, band.top, band.surface->w, band.surface->h});
  });
  if (!whole) Release(picture);  // a part of a text is not drawn
  return picture;
}

void TextDrawer::Draw(QuadDrawer& out, const Text& text, const Rect& local, const Affine2& world,
                      float alpha) {
  const auto a =
      static_cast<uint8_t>(std::lround(std::clamp(alpha * text.color.a / 255.0f, 0.0f, 1.0f) * 255));
  if (a == 0 || text.text.empty()) return;
  const float scale = out.View().Scale();
  const Picture& picture = PictureOf(text, TextStyle::WrapWidthFor(text, local.width), scale);
  if (picture.bands.empty()) return;

  const Vec2 align = AlignFractions(text.alignment);
  const float blockW = picture.width / scale, blockH = picture.height / scale, pad = picture.outline / scale;
  const float left = local.Left() + (local.width - blockW) * align.x - pad;
  const float top = local.Top() - (local.height - blockH) * align.y + pad;
  const Color tint{255, 255, 255, a};
  for (const Band& band : picture.bands) {
    const float h = band.height / scale;
    const Rect dst{left, top - band.top / scale - h, band.width / scale, h};
    const TextureRegion region{band.texture,
                               band.width,
                               band.height,
                               {0, 0, static_cast<float>(band.width), static_cast<float>(band.height)}};
    out.Draw(region, world, dst, tint, true);
  }
}

void TextDrawer::EndFrame() {
  ++frame_;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (frame_ - it->second.lastDrawn > kKeepFrames) {
      Release(it->second);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
