#pragma once
// A taken castle: the evaluation of the battle's days, and the warlord of the
// region who enters service with the victor.
struct BushoDataItem;
class MasterData;
class ProgressRecord;

class SiegeFall {
 public:
  struct Eval {
    int eval = 0;     // 30, 20 or 10
    int rankMin = 0;  // the ranks a newcomer may have
    int rankMax = 0;
    bool operator==(const Eval&) const = default;
  };
  // Up to EVAL_S_TH days: 30, ranks 3 and up; up to EVAL_A_TH: 20, ranks 2 to 4;
  // longer: 10, ranks 2 to 3.
  static Eval CalcEval(int elapsedDaysSum);

  // The newcomer, drawn once the castle is recorded as owned and the promised
  // warlords have joined: a warlord not in the army whose home castle is owned and
  // whose rank fits (from rank 2 when none fits), the starting castle's fitting
  // warlords counting twice. Null when there is nobody.
  static const BushoDataItem* ChooseSikanBusho(const ProgressRecord& record, const MasterData& data,
                                               const Eval& eval);
};
