#pragma once
// The fixed key strings of the progress record. The scene controller holds them
// under fields named like the key (GameScene::PPKEY__PLAY_COUNT); 34 live in the
// save store, the two volume levels in the preference store.
struct ProgressKeys {
  // Terms, identity, season, extension, name.
  static constexpr const char* PPKEY__KIYAKU_VERSION = "PPKEY__KIYAKU_VERSION";
  static constexpr const char* PPKEY__KIYAKU_AGREE_DATE = "PPKEY__KIYAKU_AGREE_DATE";
  static constexpr const char* PPKEY__USER_NAME = "PPKEY__USER_NAME";
  // The secret that proves to the online backend that this device's rows are its own.
  static constexpr const char* PPKEY__OWNER_KEY = "PPKEY__OWNER_KEY";
  static constexpr const char* PPKEY__SEASON_NUM = "PPKEY__SEASON_NUM";
  static constexpr const char* PPKEY__GAME_EXTEND = "PPKEY__GAME_EXTEND";
  static constexpr const char* PPKEY__SENGOKU_NAME = "PPKEY__SENGOKU_NAME";

  // Long-term progress.
  static constexpr const char* PPKEY__PLAY_AREA_LIST = "PPKEY__PLAY_AREA_LIST";
  static constexpr const char* PPKEY__PLAY_COUNT = "PPKEY__PLAY_COUNT";
  static constexpr const char* PPKEY__RETIRE_COUNT = "PPKEY__RETIRE_COUNT";
  static constexpr const char* PPKEY__UNLOCKED_BUSHO_LIST = "PPKEY__UNLOCKED_BUSHO_LIST";
  static constexpr const char* PPKEY__KOBAN_LIST = "PPKEY__KOBAN_LIST";
  static constexpr const char* PPKEY__CLEARED_AREA_LIST = "PPKEY__CLEARED_AREA_LIST";
  static constexpr const char* PPKEY__TUTORIAL_LIST = "PPKEY__TUTORIAL_LIST";
  static constexpr const char* PPKEY__FEATURE_RELEASE_LIST = "PPKEY__FEATURE_RELEASE_LIST";
  static constexpr const char* PPKEY__COMP_REWARD_OBTAINED_LIST = "PPKEY__COMP_REWARD_OBTAINED_LIST";
  static constexpr const char* PPKEY__TRUE_COMP_REWARD_OBTAINED_LIST =
      "PPKEY__TRUE_COMP_REWARD_OBTAINED_LIST";
  static constexpr const char* PPKEY__INVENTORY = "PPKEY__INVENTORY";

  // Rewarded ads and the daily bonus.
  static constexpr const char* PPKEY__REWARDED_VIDEO_AD_DATE = "PPKEY__REWARDED_VIDEO_AD_DATE";
  static constexpr const char* PPKEY__REWARDED_VIDEO_AD_TERM = "PPKEY__REWARDED_VIDEO_AD_TERM";
  static constexpr const char* PPKEY__REWARDED_VIDEO_AD_TRY_COUNT = "PPKEY__REWARDED_VIDEO_AD_TRY_COUNT";
  static constexpr const char* PPKEY__REWARDED_VIDEO_AD_COUNT = "PPKEY__REWARDED_VIDEO_AD_COUNT";
  static constexpr const char* PPKEY__LOGIN_DATE = "PPKEY__LOGIN_DATE";

  // The preference store, not the save file.
  static constexpr const char* PPKEY__BGM_VOLUME_LEVEL = "PPKEY__BGM_VOLUME_LEVEL";
  static constexpr const char* PPKEY__SE_VOLUME_LEVEL = "PPKEY__SE_VOLUME_LEVEL";

  // The campaign under way (reset by ClearPlayingData).
  static constexpr const char* PPKEY__BATTLE_REPEAT_COUNT = "PPKEY__BATTLE_REPEAT_COUNT";
  static constexpr const char* PPKEY__PLAYING_STORY = "PPKEY__PLAYING_STORY";
  static constexpr const char* PPKEY__DAYS = "PPKEY__DAYS";
  static constexpr const char* PPKEY__KOME_COUNT = "PPKEY__KOME_COUNT";
  static constexpr const char* PPKEY__OWNED_SHIRO_LIST = "PPKEY__OWNED_SHIRO_LIST";
  static constexpr const char* PPKEY__BUSHO_LIST = "PPKEY__BUSHO_LIST";
  static constexpr const char* PPKEY__TIRED_BUSHO_LIST = "PPKEY__TIRED_BUSHO_LIST";
  static constexpr const char* PPKEY__BATTLE_SEED = "PPKEY__BATTLE_SEED";
  static constexpr const char* PPKEY__HISTORY = "PPKEY__HISTORY";
  static constexpr const char* PPKEY__GAME_OVER_REASON = "PPKEY__GAME_OVER_REASON";

  // Prefix of the local day records: "{prefix}_{areaId}_{season}".
  static constexpr const char* PPKEY__ELAPSED_DAYS_RANKING = "PPKEY__ELAPSED_DAYS_RANKING";
};
