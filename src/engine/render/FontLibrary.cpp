/*
 * Turns a face, size and outline into a usable font by walking a fallback chain until one opens.
 * Each step first asks whether the face's file exists, then reuses the font already open for that
 * face and outline, or opens it over the mapped file. A face that fails to open is marked
 * unavailable, so later calls pass straight to its fallback. Glyph choice and advances go through
 * the same path, and everything remembered lasts until the library is cleared.
 */
#include "engine/render/FontLibrary.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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
  // Read afresh on each call, but a face that is already open keeps its old file until Clear().
  return {Settings::Get(d.setting, d.path), Settings::GetInt(d.faceSetting, 0)};
}

// Fonts are closed before the files are unmapped, because they read from those bytes. Once SDL_ttf
// has shut down they can no longer be closed, so they are only forgotten. Emptying available_
// gives failed faces another try.
void FontLibrary::Clear() {
  if (TTF_WasInit()) {
    for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
  }
  fonts_.clear();
  available_.clear();
  advances_.clear();
  for (auto& [path, file] : files_) munmap(file.data, file.size);
  files_.clear();
}

// The returned pointer stays good until Clear(), as std::map does not move its entries when others
// are added.
const FontLibrary::MappedFile* FontLibrary::Map(const std::string& path) {
  if (auto it = files_.find(path); it != files_.end()) return &it->second;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  // An empty file counts as a failure here, since mmap refuses a length of zero.
  void* data = fstat(fd, &info) == 0 && info.st_size > 0
                   ? mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                   : MAP_FAILED;
  close(fd);  // the mapping stays
  if (data == MAP_FAILED) return nullptr;
  return &(files_[path] = {data, static_cast<size_t>(info.st_size)});
}

bool FontLibrary::Available(Text::Font face) {
  if (auto it = available_.find(face); it != available_.end()) return it->second;
  const FontFile file = Locate(face);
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
  const MappedFile* bytes = Map(file.path);
  SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes->data, static_cast<int>(bytes->size)) : nullptr;
  // The 1 hands `rw` to SDL_ttf, which frees it even when opening fails; the mapped bytes stay
  // with files_.
  TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, file.face) : nullptr;
  if (!font) {
    Log::Error("font: cannot open " + file.path + ": " + TTF_GetError());
    // Overrides the file check in Available(), so a file that exists but is no usable font is not
    // opened again on each call. A failed TTF_Init leaves no such mark and is tried again.
    available_[face] = false;
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(font, outline);
  return font;
}

TTF_Font* FontLibrary::AtSize(Text::Font face, int pixelSize, int outline) {
  const auto key = std::make_pair(face, outline);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    TTF_Font* font = Open(face, pixelSize, outline);
    return font ? fonts_.emplace(key, OpenFont{font, pixelSize}).first->second.font : nullptr;
  }
  OpenFont& open = it->second;
  if (open.pixelSize != pixelSize) {
    if (TTF_SetFontSize(open.font, pixelSize) != 0) {
      Log::Error(std::string("font: cannot set size ") + std::to_string(pixelSize) + ": " + TTF_GetError());
      return nullptr;
    }
    // Recorded only after the resize succeeded, so a failed size is asked for again next time.
    open.pixelSize = pixelSize;
  }
  return open.font;
}

TTF_Font* FontLibrary::Get(Text::Font face, int pixelSize, int outline) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  // Clamped after the size, whose result is the limit: size 0 with outline 5 becomes size 1 with
  // outline 1.
  outline = std::clamp(outline, 0, pixelSize);
  for (Text::Font f = face;; f = FallbackOf(f)) {
    if (Available(f)) {
      if (TTF_Font* font = AtSize(f, pixelSize, outline)) return font;
    }
    // Regular is its own fallback, so without this check the loop would never end.
    if (f == Text::Font::Regular) return nullptr;
  }
}

Text::Font FontLibrary::FaceForGlyph(Text::Font face, int pixelSize, char32_t c) {
  if (face != Text::Font::Regular) {
    TTF_Font* font = Get(face, pixelSize);
    // The font may already be a fallback: with no brush file, bold is asked for the glyph, yet
    // Brush is returned, and a later Get() resolves it to bold again.
    if (!font || TTF_GlyphIsProvided32(font, c)) return face;
  }
  const bool printable = c > U' ' && c != 0x7f;  // control characters have no glyph anywhere
  if (onMissingGlyph_ && printable) {
    TTF_Font* regular = Get(Text::Font::Regular, pixelSize);
    // The handler is taken out before it runs, so one that it sets during the call is kept.
    if (regular && !TTF_GlyphIsProvided32(regular, c)) std::exchange(onMissingGlyph_, {})();
  }
  return Text::Font::Regular;
}

int FontLibrary::Advance(Text::Font face, int pixelSize, char32_t c) {
  const auto key = std::make_tuple(face, pixelSize, c);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  TTF_Font* font = Get(face, pixelSize);
  int advance = 0;
  if (!font || TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
  // A failure is kept as 0 too, so the character is not measured again until Clear().
  advances_[key] = advance;
  return advance;
}

}  // namespace eng
