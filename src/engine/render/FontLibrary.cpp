#include "engine/render/FontLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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

// A font file read where FreeType asks, a block of it at a time: unlike a mapping,
// no pages of the file are counted as the game's memory (the kernel maps 64 KB
// around each page of a mapping first touched, and glyphs lie all over a CJK file:
// the terms of use touched 11 MB of the two Noto files). FreeType reads a glyph a
// few bytes at a time (its advance, then its outline's offsets, next to each
// other), so one pread of a small block serves most of a glyph's reads.
struct FileCursor {
  static constexpr size_t kBlock = 4096;

  int fd = -1;  // the library's, shared by every open size
  Sint64 size = 0;
  Sint64 position = 0;
  std::array<char, kBlock> block{};
  Sint64 blockStart = 0;
  size_t blockLength = 0;  // 0: nothing read yet

  // The bytes [position, position + n) from the file; how many there were.
  size_t ReadAt(char* out, size_t n) {
    if (n > kBlock) return ReadFile(out, n, position);
    const bool inBlock = position >= blockStart &&
                         position + static_cast<Sint64>(n) <= blockStart + static_cast<Sint64>(blockLength);
    if (!inBlock) {
      blockStart = position;
      blockLength = ReadFile(block.data(), kBlock, position);
    }
    const size_t available = static_cast<size_t>(std::max<Sint64>(blockStart + blockLength - position, 0));
    const size_t got = std::min(n, available);
    std::copy_n(block.data() + (position - blockStart), got, out);
    return got;
  }

  size_t ReadFile(char* out, size_t n, Sint64 at) const {
    size_t got = 0;
    while (got < n) {
      const ssize_t r = pread(fd, out + got, n - got, at + static_cast<Sint64>(got));
      if (r <= 0) break;
      got += static_cast<size_t>(r);
    }
    return got;
  }
};

FileCursor& CursorOf(SDL_RWops* rw) { return *static_cast<FileCursor*>(rw->hidden.unknown.data1); }

Sint64 CursorSize(SDL_RWops* rw) { return CursorOf(rw).size; }

Sint64 CursorSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  FileCursor& c = CursorOf(rw);
  const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? c.position : c.size;
  if (from + offset < 0) return SDL_SetError("font: seek before the start of the file");
  return c.position = from + offset;
}

size_t CursorRead(SDL_RWops* rw, void* buffer, size_t size, size_t count) {
  FileCursor& c = CursorOf(rw);
  const size_t got = c.ReadAt(static_cast<char*>(buffer), size * count);
  c.position += static_cast<Sint64>(got);
  return size ? got / size : 0;
}

size_t CursorWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }

int CursorClose(SDL_RWops* rw) {
  delete &CursorOf(rw);
  SDL_FreeRW(rw);
  return 0;
}

SDL_RWops* ReaderOf(int fd, Sint64 size) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->size = CursorSize;
  rw->seek = CursorSeek;
  rw->read = CursorRead;
  rw->write = CursorWrite;
  rw->close = CursorClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = new FileCursor{fd, size, 0};
  return rw;
}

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
  if (TTF_WasInit()) {
    for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
  }
  fonts_.clear();
  available_.clear();
  advances_.clear();
  for (auto& [path, file] : files_) close(file.fd);
  files_.clear();
}

const FontLibrary::OpenFile* FontLibrary::OpenFileOf(const std::string& path) {
  if (auto it = files_.find(path); it != files_.end()) return &it->second;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (fstat(fd, &info) != 0 || info.st_size <= 0) {
    close(fd);
    return nullptr;
  }
  return &(files_[path] = {fd, static_cast<Sint64>(info.st_size)});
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
  const OpenFile* opened = OpenFileOf(file.path);
  SDL_RWops* rw = opened ? ReaderOf(opened->fd, opened->size) : nullptr;
  TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, file.face) : nullptr;
  if (!font) {
    Log::Error("font: cannot open " + file.path + ": " + TTF_GetError());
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
    open.pixelSize = pixelSize;
  }
  return open.font;
}

TTF_Font* FontLibrary::Get(Text::Font face, int pixelSize, int outline) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  outline = std::clamp(outline, 0, pixelSize);
  for (Text::Font f = face;; f = FallbackOf(f)) {
    if (Available(f)) {
      if (TTF_Font* font = AtSize(f, pixelSize, outline)) return font;
    }
    if (f == Text::Font::Regular) return nullptr;
  }
}

Text::Font FontLibrary::FaceForGlyph(Text::Font face, int pixelSize, char32_t c) {
  if (face == Text::Font::Regular) return face;
  TTF_Font* font = Get(face, pixelSize);
  if (!font || TTF_GlyphIsProvided32(font, c)) return face;
  return Text::Font::Regular;
}

int FontLibrary::Advance(Text::Font face, int pixelSize, char32_t c) {
  const auto key = std::make_tuple(face, pixelSize, c);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  TTF_Font* font = Get(face, pixelSize);
  int advance = 0;
  if (!font || TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
  advances_[key] = advance;
  return advance;
}

}  // namespace eng
