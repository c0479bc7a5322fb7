#pragma once
// One warlord joining the army (GameScene::JoinBushoInfo). The caller sets who and
// why; JoinBusho fills in the rest and queues a copy for the newcomer presentation.
struct JoinBushoInfo {
  enum kReason : int {
    Sikan = 0,     // a warlord of a taken castle enters service; also a rewarded ad
    Daimyo = 1,    // the first starting warlord
    Kasin = 2,     // the other starting warlords
    Hobaku = 3,    // captured during a siege
    Hikinuki = 4,  // recruited away during a siege
  };

  int bushoId = 0;
  kReason reason = Sikan;
  bool isUnlock = false;    // this join unlocked the warlord for the first time
  int nbUnlockedBusho = 0;  // warlords of the same home castle unlocked just before
};
