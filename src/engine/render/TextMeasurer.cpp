#include "engine/render/TextMeasurer.h"

#include <map>
#include <utility>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/OutsideText.h"

namespace eng {

namespace {

struct Measured {
  TextStyle style;
  Vec2 size;
};

// The last measurement of each text, wrapped and unwrapped: screens ask every
// frame, texts rarely change.
using MeasureCache = std::map<std::pair<const Text*, bool>, Measured>;

MeasureCache& Cache() {
  static MeasureCache cache;
  return cache;
}

constexpr size_t kMaxCached = 1024;
constexpr int kGlyphCheckSize = 24;  // any size: a face has a glyph at all sizes or none

Vec2 Measure(const Text& text, float maxWidth) {
  if (!FontLibrary::Instance().Get(text.font, static_cast<int>(text.fontSize)))
    return Text::Estimate(text, maxWidth);
  auto& cache = Cache();
  const auto key = std::make_pair(&text, maxWidth > 0);
  if (auto it = cache.find(key); it != cache.end() && it->second.style.Matches(text, maxWidth))
    return it->second.size;
  if (cache.size() >= kMaxCached) cache.clear();  // texts come and go; start over now and then
  TextStyle style = TextStyle::Of(text, maxWidth);
  const TextLayout layout = TextLayout::Build(style, 1);
  const Vec2 size{static_cast<float>(layout.Width()), static_cast<float>(layout.Height())};
  cache[key] = {std::move(style), size};
  return size;
}

}  // namespace

void TextMeasurer::Install() {
  if (!Text::HasMeasurer()) Text::SetMeasurer(Measure);
  // Every face falls back to the regular one for a glyph it lacks, so what regular
  // cannot draw no text can.
  OutsideText::SetGlyphCheck([](char32_t c) {
    TTF_Font* regular = FontLibrary::Instance().Get(Text::Font::Regular, kGlyphCheckSize);
    return !regular || TTF_GlyphIsProvided32(regular, c) != 0;
  });
}

}  // namespace eng
