#pragma once
// The game's client of the national ranking ("全国番付") on the online backend.
// A player who has unified every region posts one score per ten-day term, the sum
// of the best day counts of all regions; the term's ranking is fetched and shown by
// the ranking screens. The client also asks whether this build's season is still
// current and whether the service is under maintenance, and serves the title's
// review-file check and the starting record of a new campaign.
//
// Every operation ends in exactly one callback, on the main loop, never inside the
// call itself. "Reachable" means a backend is configured (Reachability) and its
// health route answers; without that every operation reports NetworkError and
// sends nothing more. The client shows nothing: the screens turn a code into a
// notice with GetErrorMsg. Fetching keeps the last good list on any failure.
//
// A fetch reads the top of the term, the player's own row with its place (the
// backend counts the rows ahead of it) and its neighbours; the rest of the term is
// read a page of kPageSize rows at a time as the list scrolls to it (FetchPage).
// The chain of the national ranking button is CheckSeasonAndSaveRanking: four
// round trips whatever the size of the term (docs/online.md).
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/ParseClient.h"
#include "ranking/RankingList.h"

namespace eng {
class HttpClient;
}

class QuickRanking {
 public:
  enum class kError {
    None = 0,
    SeasonMisMatch = 1,
    Maintenance = 2,
    NetworkError = 100,
    SaveError = 200,
    SaveOverwriteError = 201,
    CountError = 300,
    FindError = 400,
  };
  using Callback = std::function<void(kError)>;

  static constexpr std::string_view rankingClassName = "Ranking";
  static constexpr std::string_view kSeasonClassName = "Season";
  static constexpr int kMaintenanceNum = 9000;  // "num" at or above: maintenance
  static constexpr int kMinScore = 100;         // a score at or below is refused unsent
  static constexpr int kPageSize = 100;     // rows of the top of the term, and of a page read on scrolling
  static constexpr int kNbNeighbours = 10;  // rows read above and below the player's own
  static constexpr std::string_view kNoName = "???";
  // Seconds one operation may take, all its requests together, unless the setting
  // backend_deadline says otherwise (0.1 to 600): past it the operation reports
  // NetworkError and sends nothing more.
  static constexpr double kOperationSeconds = 30;

  // The game's one client, kept across returns to the title.
  static QuickRanking& Instance();

  // Who this device is to the backend: the user name on its rows and the owner key
  // that lets it change them (docs/online.md).
  struct Identity {
    std::string userName;
    std::string ownerKey;
  };

  // A client on `http`; the backend's address and keys are read from the settings
  // at each operation. Without an identity the save's, through the scene controller.
  explicit QuickRanking(eng::HttpClient& http, std::optional<Identity> identity = std::nullopt);

  static std::string GetErrorMsg(kError error);
  static int GetTerm(int day);
  static std::string GetRankingTermStr();
  // "Ranking_2019_05_1_0": the class of the current term in this build's season.
  static std::string GetRankingClassName();
  static std::string GetRankingClassName(int year, int month, int day);
  static std::string GetRankingTermStr(int year, int month, int day);

  const RankingList& GetRanking() const;

  // Posts or updates the player's row of the term, then fetches the ranking; the
  // callback gets the fetch's result.
  void SaveRanking(std::string name, int score, std::string userName, Callback callback = {});
  void FetchRanking(Callback callback = {});
  // None, SeasonMisMatch, Maintenance, NetworkError or FindError.
  void CheckSeason(Callback callback);
  // The national ranking button's chain in one operation: the season check, then
  // the post and the fetch as SaveRanking does them, the backend reached once.
  void CheckSeasonAndSaveRanking(std::string name, int score, std::string userName, Callback callback);
  // Reads the page of the fetched list that holds `place`, unless it was read or is
  // under way; `done` gets whether rows came. A fetch started meanwhile wins: the
  // page then only ends.
  void FetchPage(int place, std::function<void(bool read)> done);

  // Whether the named file can be fetched from the backend's file storage. The
  // files asked for are markers whose presence is all that counts: one larger than
  // kMaxFileBytes counts as not fetched.
  static constexpr size_t kMaxFileBytes = 64u << 10;
  void FetchFile(std::string fileName, std::function<void(bool fetched)> done);
  // Sends the starting record of a campaign; its answer is only logged.
  void SaveStartInfo(std::string className, int shiroId, std::string shiroName);

  // The progress facts a posted row carries: "AreaCount", "AreaScore",
  // "UnlockedBusho", "PlayCount", "RetireCount", "BuyEx"; placeholders when no
  // scene controller exists.
  static void SetOptionalData(nlohmann::json& object);

  struct State;  // the list and the backend, shared with requests under way

 private:
  std::shared_ptr<State> state_;
};
