#include "engine/render/LineBreaker.h"

#include <string_view>

#include "engine/render/PhraseModel.h"

namespace eng {

namespace {

constexpr std::u32string_view kNoLineStart =
    U"」』）】〕〉》］｝、。，．・ーゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ！？!?…‥";
constexpr std::u32string_view kNoLineEnd = U"「『（【〔〈《［｛";

// Wraps one hard line [begin, end) (no '\n' inside) into `out`.
class LineWrapper {
 public:
  LineWrapper(std::u32string_view text, const LineBreaker::AdvanceFn& advance, float maxWidth,
              LineBreaker::Mode mode)
      : text_(text),
        advance_(advance),
        maxWidth_(maxWidth),
        japanese_(mode != LineBreaker::Mode::Plain),
        phrases_(mode == LineBreaker::Mode::Phrases) {}

  void Wrap(size_t begin, size_t end, std::vector<LineRange>& out) {
    hardLine_ = text_.substr(begin, end - begin);
    hardBegin_ = begin;
    size_t lineStart = begin;
    while (true) {
      const size_t lineEnd = FitEnd(lineStart, end);
      if (lineEnd >= end) {
        out.push_back({lineStart, end});
        return;
      }
      const size_t next = ChooseBreak(lineStart, lineEnd, end);
      out.push_back({lineStart, TrimSpacesBack(lineStart, next)});
      lineStart = SkipSpaces(next, end);
      if (lineStart >= end) return;
    }
  }

 private:
  // First index that no longer fits on a line starting at `start` (at least start + 1).
  size_t FitEnd(size_t start, size_t end) const {
    float width = 0;
    for (size_t i = start; i < end; ++i) {
      width += advance_(i);
      if (width > maxWidth_ && i > start && !LineBreaker::IsSpace(text_[i])) return i;
    }
    return end;
  }

  // A raw break opportunity before index i (the new line would start at i).
  bool CanBreakBefore(size_t i) const {
    const char32_t prev = text_[i - 1];
    const char32_t cur = text_[i];
    if (LineBreaker::IsSpace(prev) || LineBreaker::IsSpace(cur)) return true;
    return LineBreaker::IsWide(prev) || LineBreaker::IsWide(cur);
  }

  // A break before index i that keeps phrases whole: at a space, or where the
  // phrase model sees a boundary next to a wide character. Two narrow characters
  // are inside a word.
  bool CanBreakBetweenPhrases(size_t i) const {
    const char32_t prev = text_[i - 1];
    const char32_t cur = text_[i];
    if (LineBreaker::IsSpace(prev) || LineBreaker::IsSpace(cur)) return true;
    if (!LineBreaker::IsWide(prev) && !LineBreaker::IsWide(cur)) return false;
    if (StartsGluedParticle(i)) return false;
    return PhraseModel::Japanese().IsBoundary(hardLine_, i - hardBegin_);
  }

  // Particles the model cuts off from the word they belong to (「多い|ほど」).
  bool StartsGluedParticle(size_t i) const {
    static constexpr std::u32string_view kGlued[] = {U"ほど"};
    for (const std::u32string_view particle : kGlued)
      if (text_.substr(i, particle.size()) == particle) return true;
    return false;
  }

  bool KinsokuAllows(size_t i) const {
    if (!japanese_) return true;
    return !LineBreaker::IsNoLineStart(text_[i]) && !LineBreaker::IsNoLineEnd(text_[i - 1]);
  }

  // Where the next line starts, given that the character at `overflow` did not fit.
  size_t ChooseBreak(size_t lineStart, size_t overflow, size_t end) const {
    // Back: the last phrase boundary on this line, so the phrase moves down whole.
    if (phrases_)
      for (size_t i = overflow; i > lineStart; --i)
        if (CanBreakBetweenPhrases(i) && KinsokuAllows(i) && HasInk(lineStart, i)) return i;
    // Back: the last allowed opportunity on this line (a phrase wider than the line).
    for (size_t i = overflow; i > lineStart; --i)
      if (CanBreakBefore(i) && KinsokuAllows(i) && HasInk(lineStart, i)) return i;
    // Forward: let closing marks hang past the edge rather than leave the line empty.
    if (japanese_) {
      size_t i = overflow;
      while (i < end && LineBreaker::IsNoLineStart(text_[i])) ++i;
      if (i > overflow && (i == end || CanBreakBefore(i))) return i;
    }
    // A word wider than the line: split it where it overflows.
    return overflow;
  }

  bool HasInk(size_t begin, size_t end) const { return TrimSpacesBack(begin, end) > begin; }

  size_t TrimSpacesBack(size_t begin, size_t end) const {
    while (end > begin && LineBreaker::IsSpace(text_[end - 1])) --end;
    return end;
  }

  size_t SkipSpaces(size_t i, size_t end) const {
    while (i < end && LineBreaker::IsSpace(text_[i])) ++i;
    return i;
  }

  std::u32string_view text_;
  const LineBreaker::AdvanceFn& advance_;
  float maxWidth_;
  bool japanese_;
  bool phrases_;
  std::u32string_view hardLine_;  // the line between two '\n' being wrapped: the phrases' context
  size_t hardBegin_ = 0;
};

}  // namespace

bool LineBreaker::IsNoLineStart(char32_t c) { return kNoLineStart.find(c) != std::u32string_view::npos; }

bool LineBreaker::IsNoLineEnd(char32_t c) { return kNoLineEnd.find(c) != std::u32string_view::npos; }

bool LineBreaker::IsWide(char32_t c) {
  // General punctuation (dashes, ellipses) and everything from the CJK radicals up.
  return (c >= 0x2000 && c <= 0x206F) || c >= 0x2E80;
}

bool LineBreaker::IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

std::vector<LineRange> LineBreaker::Break(std::u32string_view text, const AdvanceFn& advance, float maxWidth,
                                          Mode mode) {
  std::vector<LineRange> lines;
  LineWrapper wrapper(text, advance, maxWidth, mode);
  size_t begin = 0;
  while (true) {
    size_t end = text.find(U'\n', begin);
    const bool last = end == std::u32string_view::npos;
    if (last) end = text.size();
    if (maxWidth > 0 && end > begin) {
      wrapper.Wrap(begin, end, lines);
    } else {
      lines.push_back({begin, end});
    }
    if (last) return lines;
    begin = end + 1;
  }
}

}  // namespace eng
