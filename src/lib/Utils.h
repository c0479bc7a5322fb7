#pragma once
// Small helpers every screen uses.
#include <functional>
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

  // A random ranking name "<A>の<C>" drawn from the shared generator.
  static std::string CreateRandomSengokuName();
  // A[i] + B[j] + C[k], each index uniform in [0, list length); an empty list gives "".
  static std::string CreateRandomSengokuName(const std::vector<std::string>& wordListA,
                                             const std::vector<std::string>& wordListB,
                                             const std::vector<std::string>& wordListC);
};
