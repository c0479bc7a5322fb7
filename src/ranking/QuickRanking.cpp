#include "ranking/QuickRanking.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "data/GameConstants.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/platform/Reachability.h"
#include "hub/GameScene.h"
#include "progress/Calendar.h"

using eng::ParseAnswer;
using eng::ParseClient;
using json = nlohmann::json;

using Deadline = std::chrono::steady_clock::time_point;

struct QuickRanking::State {
  eng::HttpClient& http;
  std::optional<Identity> identity;
  std::vector<RankingData> rankingDataList;

  ParseClient Backend(std::optional<Deadline> deadline = std::nullopt) const {
    ParseClient::Config config = ParseClient::Config::FromSettings();
    config.deadline = deadline;
    const std::string key = OwnerKey();
    if (!key.empty()) config.writeHeaders.push_back("X-Tomokaze-Owner-Key: " + key);
    return ParseClient(http, std::move(config));
  }
  std::string OwnUserName() const {
    if (identity) return identity->userName;
    GameScene* scene = GameScene::Instance();
    return scene ? scene->Record().GetUserName() : std::string();
  }
  std::string OwnerKey() const {
    if (identity) return identity->ownerKey;
    GameScene* scene = GameScene::Instance();
    return scene ? scene->Record().GetOwnerKey() : std::string();
  }
};

namespace {

using kError = QuickRanking::kError;
using Finish = std::function<void(kError)>;
using StatePtr = std::shared_ptr<QuickRanking::State>;

// When an operation started now must have ended: however slowly a server answers,
// the screens' busy indicator ends in a notice by then.
Deadline OperationDeadline() {
  const double seconds =
      eng::Settings::GetDoubleInRange("backend_deadline", QuickRanking::kOperationSeconds, 0.1, 600);
  return std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(seconds));
}

// The caller's callback, called at most once (a second call is a fault, logged). A
// failure at or past the operation's deadline is the network's, whichever step it hit.
Finish Once(QuickRanking::Callback callback, std::string what, Deadline deadline) {
  auto pending = std::make_shared<QuickRanking::Callback>(std::move(callback));
  auto called = std::make_shared<bool>(false);
  return [pending, called, what = std::move(what), deadline](kError error) {
    if (*called) {
      eng::Log::Error("ranking: " + what + " answered twice");
      return;
    }
    *called = true;
    if (error != kError::None && std::chrono::steady_clock::now() >= deadline) {
      eng::Log::Warning("ranking: " + what + " ran out of time");
      error = kError::NetworkError;
    }
    if (error != kError::None)
      eng::Log::Warning("ranking: " + what + " ended in " + QuickRanking::GetErrorMsg(error));
    if (*pending) (*pending)(error);
  };
}

void Later(Finish finish, kError error) {
  eng::MainThreadQueue::Instance().Post([finish = std::move(finish), error] { finish(error); });
}

// Goes on with `then` once the backend answers its health route; else NetworkError.
void Reach(const StatePtr& state, Deadline deadline, std::function<void(ParseClient)> then, Finish finish) {
  if (!eng::Reachability::IsReachable()) return Later(std::move(finish), kError::NetworkError);
  ParseClient backend = state->Backend(deadline);
  backend.Health([backend, then = std::move(then), finish = std::move(finish)](ParseAnswer answer) {
    if (answer.Ok()) return then(backend);
    eng::Log::Warning("ranking: the backend does not answer: " + answer.error);
    finish(kError::NetworkError);
  });
}

// The whole answer when it holds a "results" array (read on the network's worker).
std::shared_ptr<const json> WithResults(const ParseAnswer& answer) {
  if (!answer.Ok() || !answer.json || !answer.json->contains("results") ||
      !(*answer.json)["results"].is_array())
    return nullptr;
  return answer.json;
}

std::optional<json> Results(const ParseAnswer& answer) {
  std::shared_ptr<const json> body = WithResults(answer);
  if (!body) return std::nullopt;
  return (*body)["results"];
}

std::optional<int> CountOf(const ParseAnswer& answer) {
  if (!answer.Ok() || !answer.json) return std::nullopt;
  const json& body = *answer.json;
  if (!body.contains("count") || !body["count"].is_number_integer()) return std::nullopt;
  const auto count = body["count"].get<long long>();
  if (count < 0) return std::nullopt;
  return static_cast<int>(std::min<long long>(count, QuickRanking::kMaxRows));
}

// Rows of the term everybody sees, and this device's own even when the operator
// hid them: the ignored rows of others never leave the server.
json VisibleRows(const std::string& ownUserName) {
  return json{{"$or", json::array({json{{"Ignore", json{{"$ne", true}}}}, json{{"UserName", ownUserName}}})}};
}

int ClampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

bool IsBoolOrAbsent(const json& row, const char* key) { return !row.contains(key) || row[key].is_boolean(); }

// One fetched row, or nothing when its fields do not have the ranking's types.
std::optional<RankingData> ReadRow(const json& row) {
  if (!row.is_object() || !row.contains("Name") || !row["Name"].is_string() || !row.contains("Score") ||
      !row["Score"].is_number_integer() || !row.contains("UserName") || !row["UserName"].is_string() ||
      !row.contains("Season") || !row["Season"].is_number_integer() || !row.contains("updatedAt") ||
      !row["updatedAt"].is_string() || !IsBoolOrAbsent(row, "Dummy") || !IsBoolOrAbsent(row, "Ignore"))
    return std::nullopt;
  const auto updated = ParseClient::ParseDate(row["updatedAt"].get<std::string>());
  if (!updated) return std::nullopt;
  RankingData data;
  data.name = row["Name"].get<std::string>();
  data.score = ClampToInt(row["Score"].get<long long>());
  data.updateDate = *updated;
  data.userName = row["UserName"].get<std::string>();
  data.season = ClampToInt(row["Season"].get<long long>());
  data.isDummy = row.value("Dummy", false);
  return data;
}

// One page of the ranking as read off the main thread: its rows, whether each is
// ignored, or the first row that does not have the ranking's fields.
struct PageRows {
  std::vector<RankingData> rows;
  std::vector<bool> ignored;
  std::optional<std::string> badRow;
};

std::shared_ptr<const void> ReadPage(const json& body) {
  auto page = std::make_shared<PageRows>();
  if (!body.contains("results") || !body["results"].is_array()) return nullptr;
  for (const json& row : body["results"]) {
    std::optional<RankingData> data = ReadRow(row);
    if (!data) {
      page->badRow = row.dump().substr(0, 200);
      break;
    }
    page->ignored.push_back(row.value("Ignore", false));
    page->rows.push_back(std::move(*data));
  }
  return page;
}

// Places from 1 over the kept rows; false (and the list untouched) when a row is malformed.
bool BuildList(const std::vector<std::shared_ptr<const PageRows>>& pages, const std::string& ownUserName,
               std::vector<RankingData>& list) {
  std::vector<RankingData> built;
  int place = 1;
  for (const auto& page : pages) {
    if (page->badRow) {
      eng::Log::Warning("ranking: a fetched row does not have the ranking's fields: " + *page->badRow);
      return false;
    }
    for (size_t i = 0; i < page->rows.size(); ++i) {
      const RankingData& data = page->rows[i];
      if (page->ignored[i] && data.userName != ownUserName) continue;
      if (data.season != GameConstants::SEASON_NUM) {
        eng::Log::Warning("ranking: a row of season " + std::to_string(data.season) + " is left out");
        continue;
      }
      built.push_back(data);
      built.back().rankNum = place++;
    }
  }
  list = std::move(built);
  return true;
}

void FetchPages(const StatePtr& state, const ParseClient& backend, const std::string& className,
                const json& where, int rows, Finish finish) {
  struct Gather {
    std::vector<std::shared_ptr<const PageRows>> pages;
    int left = 0;
    bool failed = false;
  };
  const int nbPages = (rows + QuickRanking::kPageSize - 1) / QuickRanking::kPageSize;
  auto gather = std::make_shared<Gather>();
  gather->pages.resize(nbPages);
  gather->left = nbPages;
  const std::string own = state->OwnUserName();
  for (int page = 0; page < nbPages; ++page) {
    ParseClient::FindOptions options;
    // objectId last: a total order, so that pages neither overlap nor leave gaps.
    options.order = "Score,-updatedAt,objectId";
    options.keys = "Name,Score,UserName,Season,Dummy,Ignore";
    options.skip = page * QuickRanking::kPageSize;
    options.limit = std::min(QuickRanking::kPageSize, rows - options.skip);
    options.digest = &ReadPage;
    backend.Find(className, where, options, [state, gather, page, own, finish](ParseAnswer answer) {
      gather->pages[page] = answer.Ok() ? std::static_pointer_cast<const PageRows>(answer.digested) : nullptr;
      if (!gather->pages[page]) {
        gather->failed = true;
        eng::Log::Warning("ranking: a page of the ranking failed: " + answer.error);
      }
      if (--gather->left > 0) return;
      if (gather->failed || !BuildList(gather->pages, own, state->rankingDataList))
        return finish(kError::FindError);
      finish(kError::None);
    });
  }
}

// The fetch after the backend was reached (also the end of a post).
void Fetch(const StatePtr& state, const ParseClient& backend, Finish finish) {
  const std::string className = QuickRanking::GetRankingClassName();
  const json where = VisibleRows(state->OwnUserName());
  backend.Count(className, where, [state, backend, className, where, finish](ParseAnswer answer) {
    const std::optional<int> rows = CountOf(answer);
    if (!rows) return finish(kError::CountError);
    if (*rows == 0) {
      state->rankingDataList.clear();
      return finish(kError::None);
    }
    FetchPages(state, backend, className, where, *rows, finish);
  });
}

void SaveRow(const StatePtr& state, const ParseClient& backend, const json& found, const std::string& name,
             int score, const std::string& userName, bool dummy, Finish finish) {
  const std::string className = QuickRanking::GetRankingClassName();
  auto saved = [state, backend, finish](ParseAnswer answer) {
    if (!answer.Ok()) return finish(kError::SaveError);
    Fetch(state, backend, finish);
  };
  json fields{{"Name", name}, {"Score", score}};
  QuickRanking::SetOptionalData(fields);
  if (found.empty()) {
    if (name.empty()) fields["Name"] = QuickRanking::kNoName;
    fields["UserName"] = userName;
    fields["Season"] = GameConstants::SEASON_NUM;
    fields["Dummy"] = dummy;
    fields["Ignore"] = false;
    return backend.Create(className, fields, std::move(saved));
  }
  const GameScene* scene = GameScene::Instance();
  fields["Season"] = scene ? scene->Record().GetStoredSeasonNum() : GameConstants::SEASON_NUM;
  const json& row = found.front();
  if (!row.is_object() || !row.contains("objectId") || !row["objectId"].is_string())
    return finish(kError::SaveOverwriteError);
  backend.Update(className, row["objectId"].get<std::string>(), fields, std::move(saved));
}

}  // namespace

QuickRanking& QuickRanking::Instance() {
  static auto* client = new QuickRanking(eng::HttpClient::Instance());  // lives as long as the game
  return *client;
}

QuickRanking::QuickRanking(eng::HttpClient& http, std::optional<Identity> identity)
    : state_(std::make_shared<State>(State{http, std::move(identity), {}})) {}

std::string QuickRanking::GetErrorMsg(kError error) {
  const char* message = "";
  switch (error) {
    case kError::None:
      message = "no error.";
      break;
    case kError::SeasonMisMatch:
      message = "シーズンが更新されました。アプリをアップデートしてください。";
      break;
    case kError::Maintenance:
      message = "メンテナンス中です。";
      break;
    case kError::NetworkError:
      message = "インターネットに接続できません。ネットワーク設定を確認してください。";
      break;
    case kError::SaveError:
    case kError::SaveOverwriteError:
      message = "スコアの登録に失敗しました。";
      break;
    case kError::CountError:
    case kError::FindError:
      message = "スコアの取得に失敗しました。";
      break;
  }
  return std::string(message) + " (error code:" + std::to_string(static_cast<int>(error)) + ")";
}

int QuickRanking::GetTerm(int day) { return Calendar::GetTerm(day); }

std::string QuickRanking::GetRankingTermStr(int year, int month, int day) {
  static constexpr const char* kTerms[] = {"上旬", "中旬", "下旬"};
  return std::to_string(year) + "年" + std::to_string(month) + "月" + kTerms[GetTerm(day)];
}

std::string QuickRanking::GetRankingTermStr() {
  const auto now = eng::DateTime::Now();
  return GetRankingTermStr(now.Year(), now.Month(), now.Day());
}

std::string QuickRanking::GetRankingClassName(int year, int month, int day) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s_%d_%02d_%d_%d", std::string(rankingClassName).c_str(), year, month,
                GetTerm(day), GameConstants::SEASON_NUM);
  return buffer;
}

std::string QuickRanking::GetRankingClassName() {
  const auto now = eng::DateTime::Now();
  return GetRankingClassName(now.Year(), now.Month(), now.Day());
}

const std::vector<RankingData>& QuickRanking::GetRanking() const { return state_->rankingDataList; }

void QuickRanking::SaveRanking(std::string name, int score, std::string userName, Callback callback) {
  const Deadline deadline = OperationDeadline();
  Finish finish = Once(std::move(callback), "posting a score", deadline);
  if (!eng::Reachability::IsReachable()) return Later(finish, kError::NetworkError);
  if (score <= kMinScore) return Later(finish, kError::SaveError);
  const bool dummy = !name.empty() && name.front() == '.';
  if (dummy) name.erase(0, 1);
  auto state = state_;
  auto post = [state, name, score, userName, dummy, finish](ParseClient backend) {
    ParseClient::FindOptions options;
    options.keys = "objectId";
    options.limit = 1;
    backend.Find(GetRankingClassName(), json{{"UserName", userName}}, options,
                 [state, backend, name, score, userName, dummy, finish](ParseAnswer answer) {
                   // The server's not-found is an empty search: the row is created.
                   std::optional<json> found =
                       answer.status == ParseAnswer::kStatus::NotFound ? json::array() : Results(answer);
                   if (!found) return finish(kError::SaveOverwriteError);
                   SaveRow(state, backend, *found, name, score, userName, dummy, finish);
                 });
  };
  Reach(state, deadline, std::move(post), finish);
}

void QuickRanking::FetchRanking(Callback callback) {
  const Deadline deadline = OperationDeadline();
  Finish finish = Once(std::move(callback), "fetching the ranking", deadline);
  auto state = state_;
  Reach(
      state, deadline, [state, finish](ParseClient backend) { Fetch(state, backend, finish); }, finish);
}

void QuickRanking::CheckSeason(Callback callback) {
  const Deadline deadline = OperationDeadline();
  Finish finish = Once(std::move(callback), "checking the season", deadline);
  auto check = [finish](ParseClient backend) {
    ParseClient::FindOptions options;
    options.order = "createdAt";
    options.limit = 1;
    backend.Find(kSeasonClassName, json::object(), options, [finish](ParseAnswer answer) {
      std::optional<json> results = Results(answer);
      if (!results || results->empty() || !(*results)[0].is_object() || !(*results)[0].contains("num") ||
          !(*results)[0]["num"].is_number_integer())
        return finish(kError::FindError);
      const int num = ClampToInt((*results)[0]["num"].get<long long>());
      eng::Log::Info("ranking: season num " + std::to_string(num));
      if (num >= kMaintenanceNum) return finish(kError::Maintenance);
      finish(num != GameConstants::SEASON_NUM ? kError::SeasonMisMatch : kError::None);
    });
  };
  Reach(state_, deadline, std::move(check), finish);
}

void QuickRanking::FetchFile(std::string fileName, std::function<void(bool)> done) {
  auto answered = std::make_shared<std::function<void(bool)>>(std::move(done));
  Finish finish = [answered](kError error) { (*answered)(error == kError::None); };
  auto fetch = [fileName, finish](ParseClient backend) {
    backend.GetFile(fileName, kMaxFileBytes,
                    [finish](ParseAnswer answer) { finish(answer.Ok() ? kError::None : kError::FindError); });
  };
  Reach(state_, OperationDeadline(), std::move(fetch), finish);
}

void QuickRanking::SaveStartInfo(std::string className, int shiroId, std::string shiroName) {
  if (!eng::Reachability::IsReachable()) return;
  const json fields{{"shiroId", shiroId}, {"shiroName", shiroName}};
  state_->Backend().Create(className, fields, [className](ParseAnswer answer) {
    if (answer.Ok())
      eng::Log::Info("ranking: the starting record went to " + className);
    else
      eng::Log::Info("ranking: the starting record was not stored: " + answer.error);
  });
}

void QuickRanking::SetOptionalData(json& object) {
  const GameScene* scene = GameScene::Instance();
  if (!scene) {
    object.update(json{{"AreaCount", -1},
                       {"AreaScore", ""},
                       {"UnlockedBusho", -1},
                       {"PlayCount", -1},
                       {"RetireCount", -1},
                       {"BuyEx", false}});
    return;
  }
  // A region without a record adds an empty field, so the eight stay in their places.
  std::string areaScore;
  for (int area = 1; area <= 8; ++area) {
    const std::vector<std::string> records =
        scene->GetElapsedDaysRankingList(area, GameConstants::SEASON_NUM);
    if (area > 1) areaScore += "#";
    if (!records.empty()) areaScore += records.front();
  }
  object["AreaCount"] = scene->Record().GetClearedAreaList().size();
  object["AreaScore"] = areaScore;
  object["UnlockedBusho"] = scene->Record().GetUnlockedBushoList().size();
  object["PlayCount"] = scene->Record().GetPlayCount();
  object["RetireCount"] = scene->Record().GetRetireCount();
  object["BuyEx"] = scene->Record().IsEnableGameExtend();
}
