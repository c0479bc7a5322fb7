#include "lib/Utils.h"

#include <memory>

#include "engine/core/Random.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/NodeTweens.h"
#include "lib/PanelHost.h"

// The host's curve (the scene's CustomPunch): up to the target and back to rest.
// Without a host (or with an empty curve) the same shape drawn as a polyline, so a
// button never stays swollen.
const eng::AnimationCurve& Utils::ReactionCurve() {
  static const eng::AnimationCurve fallback = eng::AnimationCurve::Polyline({{0, 0}, {0.3f, 1}, {1, 0}});
  if (const PanelHost* host = PanelHost::Current()) {
    const eng::AnimationCurve& curve = host->GetButtonReactionCurve();
    if (!curve.Empty()) return curve;
  }
  return fallback;
}

void Utils::PlayButtonReaction(eng::Node& element, std::function<void()> callback, int seId) {
  // The tween owns the block: if the element dies first, the tween and the
  // block go with it and input opens again.
  auto request = std::make_shared<eng::InputBlock>(eng::InputDispatcher::Instance().Block());
  if (PanelHost* host = PanelHost::Current()) host->PlayPanelSE(seId);
  eng::Tween reaction = eng::DoScale(element, kReactionScale, kReactionTime);
  reaction.SetEase(ReactionCurve());
  reaction.OnComplete([request, callback = std::move(callback)]() mutable {
    // Take both out first: the callback may destroy the element, and this closure with it.
    std::shared_ptr<eng::InputBlock> held = std::move(request);
    std::function<void()> action = std::move(callback);
    if (action) action();
    held->Release();
  });
}

namespace {

const std::string& Draw(const std::vector<std::string>& words) {
  static const std::string none;
  if (words.empty()) return none;
  return words[eng::Random::Shared().Range(0, static_cast<int>(words.size()))];
}

}  // namespace

std::string Utils::CreateRandomSengokuName() {
  static const std::vector<std::string> a = {"新米", "名無し", "駆け出し", "修行中", "流浪"};
  static const std::vector<std::string> b = {"の"};
  static const std::vector<std::string> c = {"足軽", "侍大将", "浪人", "民",  "大名",
                                             "勇将", "知将",   "家臣", "武士"};
  return CreateRandomSengokuName(a, b, c);
}

std::string Utils::CreateRandomSengokuName(const std::vector<std::string>& wordListA,
                                           const std::vector<std::string>& wordListB,
                                           const std::vector<std::string>& wordListC) {
  // Drawn in order A, B, C so a seed always gives the same name.
  std::string name = Draw(wordListA);
  name += Draw(wordListB);
  name += Draw(wordListC);
  return name;
}

std::string Utils::RemoveBlanks(std::string_view text) {
  constexpr std::string_view kWideSpace = "\u3000";
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    if (text.substr(i, kWideSpace.size()) == kWideSpace) {
      i += kWideSpace.size() - 1;
      continue;
    }
    out += text[i];
  }
  return out;
}
