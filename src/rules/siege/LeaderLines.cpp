/*
 * Chooses a fixed line by gender and situation; the returned pointers are string literals that
 * live as long as the program, and gender values other than 1 get the male wording.
 */
#include "rules/siege/LeaderLines.h"

namespace {

bool IsFemale(int gender) { return gender == 1; }

}  // namespace

const char* LeaderLines::GetChallengeLine(int gender) {
  return IsFemale(gender) ? "わたしが相手よっ" : "わしが相手じゃ！";
}

const char* LeaderLines::GetDrawnOutLine(int gender, bool isRedAttacker) {
  if (isRedAttacker) return IsFemale(gender) ? "そのような噂が！？" : "そのような噂が…";
  return IsFemale(gender) ? "いい度胸ね！" : "ゆるさーん！";
}

const char* LeaderLines::GetWithdrawLine(int gender) {
  return IsFemale(gender) ? "一旦引くわよ" : "引いて守りを固めるか";
}

const char* LeaderLines::GetUnfocusLine(int gender, bool isSuccess, bool isBluePlan) {
  if (IsFemale(gender)) {
    // Her refusal is the same for both techniques, so the technique's colour is looked at after
    // success is known.
    if (!isSuccess) return "お可愛いこと";
    return isBluePlan ? "わたしとしたことが..." : "城が落ちたら従いましょう";
  }
  if (isBluePlan) return isSuccess ? "捕縛されるとは..." : "また手合わせいたそう";
  return isSuccess ? "城が落ちたら協力いたそう" : "その手にはのらんぞ";
}
