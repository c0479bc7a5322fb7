#pragma once
// Starts the scene controller's opening sequence on the scene's first frame. The
// game's own scene layout carries it (GameSceneLayout), so scenes built for single
// screens and tests run no opening. When start-up stopped (master data missing or
// damaged) it tells the player instead and goes no further.
#include <string_view>

#include "engine/scene/Component.h"

class OpeningStarter : public eng::Component {
 public:
  static constexpr std::string_view kStartupErrorTitle = "エラー";
  static constexpr std::string_view kStartupErrorText =
      "ゲームのデータを読み込めませんでした。\nアプリを入れ直してください。";

  void Start() override;
};
