#pragma once
// The game's three faces, each opened once (and once more per outline width) and
// set to the pixel size asked for: opening a CJK face costs milliseconds and about
// a megabyte of FreeType's tables, where changing its size costs microseconds (and
// the open font's glyph cache, which text pictures and kept advances make up for).
// The face reads the one copy of its file mapped into memory, never the disk glyph
// by glyph, and glyph advances are kept once measured (laying out a page of
// Japanese asks for hundreds).
//
// Where the faces come from (a setting overrides each; a face index applies to .ttc files):
//   regular  font_regular  (font_regular_face)  /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc, 0
//   bold     font_bold     (font_bold_face)     /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc, 0
//   brush    font_brush    (font_brush_face)    /usr/share/fonts/truetype/kouzan-mouhitsu/kouzan-mouhitsu.ttf
// A missing brush face falls back to bold, a missing bold to regular; each miss is logged once.
#include <SDL2/SDL_ttf.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/scene/Text.h"

namespace eng {

class FontLibrary {
 public:
  struct FontFile {
    std::string path;
    int face = 0;
  };

  static FontLibrary& Instance();
  ~FontLibrary();

  // Where a face is looked for: its setting, else the Debian package's file.
  static FontFile Locate(Text::Font face);

  // The face at a pixel size, drawn with an outline of `outline` pixels when > 0.
  // Falls back as described above; null only when no face can be opened at all.
  // The font is shared by every size: it holds this size until the next Get of the
  // same face and outline, so use it before asking for another size.
  TTF_Font* Get(Text::Font face, int pixelSize, int outline = 0);
  // The face that draws this character: the face itself, or regular when it lacks the glyph
  // (the brush face has no rarer kanji). When regular lacks it too, it is drawn as the
  // face's missing-glyph box, and the missing-glyph handler hears of it.
  Text::Font FaceForGlyph(Text::Font face, int pixelSize, char32_t c);
  // Called, once, the first time a character that no face draws is laid out: the
  // browser then fetches a fuller face (docs/web.md). Set it again to hear again.
  void SetMissingGlyphHandler(std::function<void()> handler) { onMissingGlyph_ = std::move(handler); }
  // How far the pen moves after the character, in pixels; 0 when no face draws it.
  int Advance(Text::Font face, int pixelSize, char32_t c);

  // Closes every font (settings changed, shut-down).
  void Clear();

 private:
  FontLibrary() = default;
  // A font file's bytes, mapped read-only: pages are read as FreeType touches them
  // and are shared by every size.
  struct MappedFile {
    void* data = nullptr;
    size_t size = 0;
  };

  struct OpenFont {
    TTF_Font* font = nullptr;
    int pixelSize = 0;  // the size it is set to now
  };

  TTF_Font* Open(Text::Font face, int pixelSize, int outline);
  // The open face and outline set to pixelSize; null when it cannot be opened or sized.
  TTF_Font* AtSize(Text::Font face, int pixelSize, int outline);
  bool Available(Text::Font face);
  const MappedFile* Map(const std::string& path);

  std::map<std::pair<Text::Font, int>, OpenFont> fonts_;  // by face and outline
  std::map<Text::Font, bool> available_;
  std::map<std::string, MappedFile> files_;
  std::map<std::tuple<Text::Font, int, char32_t>, int> advances_;
  std::function<void()> onMissingGlyph_;
};

}  // namespace eng
