/*
 * Picks what a siege tells the player from the progress record and a few facts the caller passes
 * in. Nothing is stored here: a tutorial keeps being chosen until the record says it is finished.
 */
#include "rules/siege/SiegeGuidance.h"

#include "data/GameConstants.h"
#include "progress/ProgressRecord.h"

bool SiegeGuidance::IsBeginner(const ProgressRecord& record) {
  return record.GetPlayCount() <= GameConstants::BEGINNER_PLAY_COUNT;
}

float SiegeGuidance::GetBeginnerWait(const ProgressRecord& record) {
  return IsBeginner(record) ? 2.0f : 1.0f;
}

int SiegeGuidance::GetOpeningTutorial(const ProgressRecord& record, bool isEnableCall) {
  const int plays = record.GetPlayCount();
  // The order is the priority: with 600 finished and three campaigns played, 700 is returned and
  // 800 waits until 700 is finished.
  const struct {
    int id;
    bool applies;
  } tutorials[] = {
      {600, !record.GetTiredBushoList().empty()},   {700, plays >= 2},    {800, plays >= 3},
      {1100, !record.GetClearedAreaList().empty()}, {1200, isEnableCall},
  };
  for (const auto& t : tutorials)
    if (t.applies && !record.IsFinishedTutorial(t.id)) return t.id;
  return 0;
}

SiegeGuidance::RosterPrompt SiegeGuidance::GetRosterPrompt(const ProgressRecord& record, bool isBlueBushoLeft,
                                                           bool isEnableCall, int morale) {
  using K = RosterPrompt::kKind;
  // Tested before the tutorial, so the tutorial stays pending while this advice applies.
  if (!isBlueBushoLeft && !isEnableCall) return {K::RetreatTip, kRetreatTip};
  if (!record.IsFinishedTutorial(kRosterTutorial)) return {K::Tutorial, {}};
  if (!IsBeginner(record)) return {K::FooterButtons, {}};
  // Morale 34 still gives the red tip, 33 the blue one.
  return {K::BeginnerTip, morale > 33 ? kRedFirstTip : kBlueNowTip};
}
