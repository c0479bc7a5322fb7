#pragma once
// The ranking tool of the developer menus: posts dummy scores to the national
// ranking of the current term through the game's own client (QuickRanking), each
// under a fresh random user name and with a name starting with "." so the row is
// stored as a dummy. What the backend answers does not change what is posted; the
// tool counts the answers so the developer sees the posts arrive.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "lib/SimpleInstance.h"

class DebugRankingControlPanel : public SimpleInstance<DebugRankingControlPanel> {
 public:
  static constexpr std::string_view kClassName = "DebugRankingControlPanel";
  static constexpr int kScoreMin = 3000, kScoreEnd = 20000;  // drawn from [min, end)
  static constexpr int kManyRows = 100;

  Bound<eng::Button> addOneButton{this, "addOneButton"};
  Bound<eng::Button> add100Button{this, "add100Button"};
  Bound<eng::Button> closeButton{this, "closeButton"};
  Bound<eng::Text> statusText{this, "statusText"};

  void Init() override;
  bool OnPointerClick(eng::PointerEvent&) override { return true; }
  void OnDestroyed() override;

  // One dummy score: drawn from [3000, 20000), named "." + a random ranking name,
  // under a new random user name.
  void OnClickAddOneButton();
  void OnClickAdd100Button();

  int NbPosted() const { return nbPosted; }
  int NbAnswered() const { return nbAnswered; }
  // The user names the tool posted under, in order: its rows among everybody's.
  const std::vector<std::string>& PostedUserNames() const { return postedUserNames; }

 private:
  void ShowCounts();

  int nbPosted = 0;
  int nbAnswered = 0;
  std::vector<std::string> postedUserNames;
  // What the answers reach: this tool while it is open, null once it has gone.
  std::shared_ptr<DebugRankingControlPanel*> self = std::make_shared<DebugRankingControlPanel*>(this);
};
