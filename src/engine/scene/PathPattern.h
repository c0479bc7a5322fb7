#pragma once
// A driver path pattern: node names separated by '/', where `*` inside a name
// stands for any characters and a whole segment `**` for any number of levels
// (none included). Empty segments are ignored. Views into the pattern text, which
// must outlive the pattern; nothing is allocated.
#include <string_view>

namespace eng {

class PathPattern {
 public:
  static constexpr int kMaxSegments = 32;

  explicit PathPattern(std::string_view text);

  bool Valid() const { return count_ > 0 && !tooLong_; }
  int SegmentCount() const { return count_; }
  // Segments before the first `**` must match the first levels exactly this way;
  // the search uses it to skip whole branches.
  int FixedPrefix() const { return fixedPrefix_; }
  bool HasDeepWildcard() const { return fixedPrefix_ < count_; }
  bool SegmentMatches(int index, std::string_view name) const;

  // Whether the chain of names (root's child first) matches the whole pattern.
  bool Matches(const std::string_view* names, int count) const;

  static bool GlobMatch(std::string_view glob, std::string_view name);

 private:
  bool MatchFrom(int segment, const std::string_view* names, int count) const;

  std::string_view segments_[kMaxSegments];
  int count_ = 0;
  int fixedPrefix_ = 0;
  bool tooLong_ = false;
};

}  // namespace eng
