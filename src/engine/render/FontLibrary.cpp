/*
 * Turns a face, pixel size and outline into an open SDL_ttf font, opening files on first use and
 * keeping the handles. Get drives the work: for each face in the fallback chain it checks
 * Available, then the cache, then calls Open. Both successful opens and missing files are
 * remembered until Clear. The library owns the fonts, so pointers handed out by Get are dead after
 * Clear.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace eng {

namespace {

struct FaceDefault {
  const char* setting;
  const char* faceSetting;
  const char* path;
};

FaceDefault DefaultOf(Text::Font face) {
  switch (face) {
    case Text::Font::Bold:
      return {"font_bold", "font_bold_face", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"};
    case Text::Font::Brush:
      return {"font_brush", "font_brush_face",
              "/usr/share/fonts/truetype/kouzan-mouhitsu/kouzan-mouhitsu.ttf"};
    case Text::Font::Regular:
      break;
  }
  return {"font_regular", "font_regular_face", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
}

const char* NameOf(Text::Font face) {
  switch (face) {
    case Text::Font::Bold:
      return "bold";
    case Text::Font::Brush:
      return "brush";
    case Text::Font::Regular:
      break;
  }
  return "regular";
}

// Brush falls back to bold, bold to regular.
Text::Font FallbackOf(Text::Font face) {
  return face == Text::Font::Brush ? Text::Font::Bold : Text::Font::Regular;
}

constexpr int kMaxPixelSize = 1000;

}  // namespace

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::~FontLibrary() { Clear(); }

FontLibrary::FontFile FontLibrary::Locate(Text::Font face) {
  const FaceDefault d = DefaultOf(face);
  return {Settings::Get(d.setting, d.path), Settings::GetInt(d.faceSetting, 0)};
}

void FontLibrary::Clear() {
  // The single instance is destroyed at program exit, possibly after TTF_Quit; closing a font then
  // would use a library that is gone, so the handles are just dropped.
  if (TTF_WasInit()) {
    for (auto& [key, font] : fonts_)
      if (font) TTF_CloseFont(font);
  }
  fonts_.clear();
  available_.clear();
}

bool FontLibrary::Available(Text::Font face) {
  // A miss is cached as well, which keeps the error below to one line per face until Clear.
  if (auto it = available_.find(face); it != available_.end()) return it->second;
  const FontFile file = Locate(face);
  // With an error code, an unreadable path counts as not found instead of throwing.
  std::error_code ec;
  const bool found = std::filesystem::is_regular_file(file.path, ec);
  if (!found) {
    Log::Error(std::string("font: the ") + NameOf(face) + " face is missing: " + file.path + " (set " +
               DefaultOf(face).setting + " to a font file)");
  }
  available_[face] = found;
  return found;
}

TTF_Font* FontLibrary::Open(Text::Font face, int pixelSize, int outline) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("font: TTF_Init failed: ") + TTF_GetError());
    return nullptr;
  }
  const FontFile file = Locate(face);
  TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.face);
  if (!font) {
    Log::Error("font: cannot open " + file.path + ": " + TTF_GetError());
    // The file exists but is no usable font: marking the face unavailable sends later Get calls
    // straight to the fallback. A failed TTF_Init above marks nothing, so it is tried again.
    available_[face] = false;
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(font, outline);
  return font;
}

TTF_Font* FontLibrary::Get(Text::Font face, int pixelSize, int outline) {
  // The size is clamped first because it bounds the outline: size 0 with outline 5 becomes 1 and
  // 1.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  outline = std::clamp(outline, 0, pixelSize);
  for (Text::Font f = face;; f = FallbackOf(f)) {
    if (Available(f)) {
      // The key holds the face that supplies the font, not the one asked for, so with brush
      // missing, brush and bold requests share one handle.
      const auto key = std::make_tuple(f, pixelSize, outline);
      if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
      TTF_Font* font = Open(f, pixelSize, outline);
      if (font) {
        fonts_[key] = font;
        return font;
      }
    }
    // Regular falls back to itself; without this exit the loop would not end.
    if (f == Text::Font::Regular) return nullptr;
  }
}

Text::Font FontLibrary::FaceForGlyph(Text::Font face, int pixelSize, char32_t c) {
  if (face == Text::Font::Regular) return face;
  TTF_Font* font = Get(face, pixelSize);
  // With no font to ask, the requested face is returned unchanged.
  if (!font || TTF_GlyphIsProvided32(font, c)) return face;
  return Text::Font::Regular;
}

}  // namespace eng
