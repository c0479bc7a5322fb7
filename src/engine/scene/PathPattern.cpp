/*
 * Cuts a pattern into segments once, then matches chains of node names against them: MatchFrom
 * recurses over the levels and GlobMatch compares one segment with one name.
 */
#include "engine/scene/PathPattern.h"

namespace eng {

namespace {

constexpr std::string_view kDeep = "**";

}  // namespace

PathPattern::PathPattern(std::string_view text) {
  size_t start = 0;
  // The `<=` lets an empty text through once; it adds no segment, so the pattern stays invalid.
  while (start <= text.size()) {
    size_t slash = text.find('/', start);
    if (slash == std::string_view::npos) slash = text.size();
    const std::string_view seg = text.substr(start, slash - start);
    if (!seg.empty()) {
      // Too many segments invalidate the pattern, so that a shortened one never matches by
      // accident.
      if (count_ == kMaxSegments) {
        tooLong_ = true;
        break;
      }
      // Two `**` in a row say no more than one.
      if (!(seg == kDeep && count_ > 0 && segments_[count_ - 1] == kDeep)) segments_[count_++] = seg;
    }
    start = slash + 1;
  }
  while (fixedPrefix_ < count_ && segments_[fixedPrefix_] != kDeep) ++fixedPrefix_;
}

bool PathPattern::SegmentMatches(int index, std::string_view name) const {
  return GlobMatch(segments_[index], name);
}

bool PathPattern::Matches(const std::string_view* names, int count) const {
  return Valid() && MatchFrom(0, names, count);
}

bool PathPattern::MatchFrom(int segment, const std::string_view* names, int count) const {
  if (segment == count_) return count == 0;
  if (segments_[segment] == kDeep) {
    // Zero levels, or swallow one level and try again.
    return MatchFrom(segment + 1, names, count) || (count > 0 && MatchFrom(segment, names + 1, count - 1));
  }
  return count > 0 && GlobMatch(segments_[segment], names[0]) && MatchFrom(segment + 1, names + 1, count - 1);
}

bool PathPattern::GlobMatch(std::string_view glob, std::string_view name) {
  // Greedy match with one back-track point: the last `*` seen.
  size_t g = 0, n = 0;
  size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (g < glob.size() && glob[g] == '*') {
      starAt = g++;
      resumeAt = n;
    } else if (g < glob.size() && glob[g] == name[n]) {
      ++g;
      ++n;
    } else if (starAt != std::string_view::npos) {
      // Lets the last `*` take one more character and retries. With `*ab` on "aab", b fails on the
      // second a, the star takes the first a, and the rest fits.
      g = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (g < glob.size() && glob[g] == '*') ++g;
  return g == glob.size();
}

}  // namespace eng
