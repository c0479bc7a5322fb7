#pragma once
// Small helpers every screen uses.
#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class AnimationCurve;
class Node;
}  // namespace eng

class Utils {
 public:
  static constexpr float kReactionScale = 1.1f;
  static constexpr float kReactionTime = 0.4f;

  // The press animation that runs a button's action: input is blocked from the
  // press, sound `seId` plays, the element swells toward 1.1 and back over 0.4 s
  // on the reaction curve, then `callback` runs and input is released. Input is
  // released on every path, also when the element dies mid-animation (then the
  // callback does not run).
  static void PlayButtonReaction(eng::Node& element, std::function<void()> callback, int seId = 0);

  // The easing of the press animation.
  static const eng::AnimationCurve& ReactionCurve();

  // The text with its blanks, plain and ideographic, removed: a warlord's name as
  // a web search takes it.
  static std::string RemoveBlanks(std::string_view text);
  // The picture of `sprites` at `index`, or none when the index is out of range (a
  // damaged record's type or gender draws nothing rather than reading past the end).
  template <class Sprites>
  static const std::string& SpriteAt(const Sprites& sprites, int index) {
    static const std::string none;
    return index >= 0 && static_cast<size_t>(index) < std::size(sprites) ? sprites[static_cast<size_t>(index)]
                                                                         : none;
  }

  // A random ranking name "<A>の<C>" drawn from the shared generator.
  static std::string CreateRandomSengokuName();
  // A[i] + B[j] + C[k], each index uniform in [0, list length); an empty list gives "".
  static std::string CreateRandomSengokuName(const std::vector<std::string>& wordListA,
                                             const std::vector<std::string>& wordListB,
                                             const std::vector<std::string>& wordListC);
};
