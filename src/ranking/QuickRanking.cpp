/*
 * Talks to the ranking backend for the game: posts a score, fetches the list around the player,
 * loads further pages, checks the season, fetches files. An operation with a deadline goes through
 * Reach, which tries the health route first, then chains requests whose answers come back in
 * callbacks. The shared State is captured by the callbacks that need it, so it outlives the calls
 * that started them. A post searches for the player's row, creates or updates it, then fetches the
 * list around it. A new list is built whole in SetList and replaces the old one; later pages are
 * put into it while its generation still holds.
 */
#include "ranking/QuickRanking.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

#include "data/GameConstants.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/BoundedJson.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/platform/Reachability.h"
#include "hub/GameScene.h"
#include "progress/Calendar.h"
#include "ranking/RankingPage.h"
#include "ranking/RankingQuery.h"

using eng::ParseAnswer;
using eng::ParseClient;
using json = nlohmann::json;

using Deadline = std::chrono::steady_clock::time_point;

// Held by shared_ptr and copied into callbacks, so an answer that comes late still finds it. The
// list, the generation and the pages under way belong together: SetList changes all three in one
// go.
struct QuickRanking::State {
  eng::HttpClient& http;
  std::optional<Identity> identity;
  RankingList rankingDataList;
  int generation = 0;           // rises with every new list, so older pages are not put into it
  std::set<int> pagesUnderWay;  // of the current list

  // Built anew for each operation, so the settings, the deadline and the owner key are read at
  // that moment. Without a deadline (single pages and the starting record) the config carries
  // none. An empty key adds no header at all rather than a header without a value.
  ParseClient Backend(std::optional<Deadline> deadline = std::nullopt) const {
    ParseClient::Config config = ParseClient::Config::FromSettings();
    config.deadline = deadline;
    const std::string key = OwnerKey();
    if (!key.empty()) config.writeHeaders.push_back("X-Tomokaze-Owner-Key: " + key);
    return ParseClient(http, std::move(config));
  }
  // An identity given to the constructor wins over the save. Without one the name comes from the
  // game's record, and is empty while there is no scene.
  std::string OwnUserName() const {
    if (identity) return identity->userName;
    GameScene* scene = GameScene::Instance();
    return scene ? scene->Record().GetUserName() : std::string();
  }
  // Same order of sources as OwnUserName, so name and key come from the same player. Backend
  // leaves the header out when this is empty.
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
using Request = std::function<void(ParseClient::Callback)>;

using OwnRow = RankingQuery::OwnRow;

// When an operation started now must have ended: however slowly a server answers,
// the screens' busy indicator ends in a notice by then.
Deadline OperationDeadline() {
  // The setting replaces the built-in limit; 0.1 and 600 seconds are the range passed for it.
  const double seconds =
      eng::Settings::GetDoubleInRange("backend_deadline", QuickRanking::kOperationSeconds, 0.1, 600);
  // A duration in fractional seconds does not convert to the clock's own ticks by itself, hence
  // the cast. The steady clock is used because a change of the device's time must not move the
  // deadline.
  return std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(seconds));
}

// The caller's callback, called at most once (a second call is a fault, logged). A
// failure at or past the operation's deadline is the network's, whichever step it hit.
Finish Once(QuickRanking::Callback callback, std::string what, Deadline deadline) {
  // The returned Finish is copied into several callbacks of one operation. The callback and the
  // flag sit behind shared pointers so that all copies see the same "already called"; a plain bool
  // would be copied along and each copy could answer once.
  auto pending = std::make_shared<QuickRanking::Callback>(std::move(callback));
  auto called = std::make_shared<bool>(false);
  return [pending, called, what = std::move(what), deadline](kError error) {
    if (*called) {
      eng::Log::Error("ranking: " + what + " answered twice");
      return;
    }
    *called = true;
    // A failure alone is turned into NetworkError here: a success that arrives after the deadline
    // still counts, since its result is already in place.
    if (error != kError::None && std::chrono::steady_clock::now() >= deadline) {
      eng::Log::Warning("ranking: " + what + " ran out of time");
      error = kError::NetworkError;
    }
    if (error != kError::None)
      eng::Log::Warning("ranking: " + what + " ended in " + QuickRanking::GetErrorMsg(error));
    // An empty callback is allowed: the outcome is then at most logged.
    if (*pending) (*pending)(error);
  };
}

// For outcomes known before anything is sent: the answer goes through the queue instead of being
// given inside the call, so callers get it the same way as one from the network.
void Later(Finish finish, kError error) {
  eng::MainThreadQueue::Instance().Post([finish = std::move(finish), error] { finish(error); });
}

// Goes on with `then` once the backend answers its health route; else NetworkError.
void Reach(const StatePtr& state, Deadline deadline, std::function<void(ParseClient)> then, Finish finish) {
  // Exactly one of `then` and `finish` is used. Once `then` is called, Reach is done with the
  // operation, so `then` must see to it that the operation's finish is called at its own end; this
  // is why callers capture a copy of it there as well.
  if (!eng::Reachability::IsReachable()) return Later(std::move(finish), kError::NetworkError);
  // The same client serves the health check and is handed to `then`, so the later requests run
  // under the same deadline and owner key.
  ParseClient backend = state->Backend(deadline);
  backend.Health([backend, then = std::move(then), finish = std::move(finish)](ParseAnswer answer) {
    if (answer.Ok()) return then(backend);
    eng::Log::Warning("ranking: the backend does not answer: " + answer.error);
    finish(kError::NetworkError);
  });
}

// Sends every request at once; `then` gets their answers, in the same order, when
// the last one has come.
void AllAnswers(const std::vector<Request>& requests, std::function<void(std::vector<ParseAnswer>)> then) {
  // Shared by the callbacks of one group of requests. `left` is a plain counter, so the callbacks
  // must not run at the same time as each other.
  struct Gather {
    std::vector<ParseAnswer> answers;
    size_t left = 0;
    std::function<void(std::vector<ParseAnswer>)> then;
  };
  // All slots exist and `left` is the full count before the first request goes out: with three
  // requests, an answer arriving at once brings it to 2, not to 0. `requests` must not be empty,
  // as `then` is called from the last answer.
  auto gather = std::make_shared<Gather>(
      Gather{std::vector<ParseAnswer>(requests.size()), requests.size(), std::move(then)});
  for (size_t i = 0; i < requests.size(); ++i)
    requests[i]([gather, i](ParseAnswer answer) {
      // Stored by the request's index, not by arrival, because callers read the answers by
      // position. A failed answer fills its slot too and does not stop the others.
      gather->answers[i] = std::move(answer);
      if (--gather->left == 0) gather->then(std::move(gather->answers));
    });
}

// The answer's "results" array, inside the answer itself (nothing copied).
const json* ResultsOf(const ParseAnswer& answer) {
  // The pointer is valid as long as the answer is. Null stands for a failed answer, a body that is
  // no object, or a missing or wrongly typed "results"; an empty array is not null and means that
  // nothing was found.
  if (!answer.Ok() || !answer.json || !answer.json->is_object()) return nullptr;
  const auto it = answer.json->find("results");
  return it != answer.json->end() && it->is_array() ? &*it : nullptr;
}

// The first found object's text field, or empty.
std::string FirstText(const json& results, const char* key) {
  // Missing, of another type and empty all come out as an empty string, so a caller that needs the
  // value tests for empty.
  if (results.empty() || !results.front().is_object()) return {};
  const auto it = results.front().find(key);
  return it != results.front().end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The cast is not checked at run time: use it on answers to FindRows requests, whose digest makes
// a RankingPage. Null means the answer failed or its digest gave nothing, and FinishWindow treats
// both as a failed part.
std::shared_ptr<const RankingPage> RowsOf(const ParseAnswer& answer) {
  return answer.Ok() ? std::static_pointer_cast<const RankingPage>(answer.digested) : nullptr;
}

// Builds a request without sending it; it goes out when the returned function is called with a
// callback. Everything is captured by value, so the request may outlive the arguments.
Request FindRows(const ParseClient& backend, const json& where, const char* order, int limit, bool count,
                 const std::string& ownUserName, int skip = 0) {
  ParseClient::FindOptions options;
  options.order = order;
  options.keys = RankingQuery::kRowKeys;
  options.limit = limit;
  options.skip = skip;
  options.count = count;
  // Turns the body into a RankingPage that RowsOf hands on. Own name and limit travel with the
  // digest, as it runs after FindRows has returned.
  options.digest = [limit, ownUserName](const json& body) {
    return RankingPage::Read(body, limit, ownUserName);
  };
  return [backend, where, options](ParseClient::Callback done) {
    backend.Find(QuickRanking::GetRankingClassName(), where, options, std::move(done));
  };
}

// The requests of the player's place: the rows ahead of its row (nearest first),
// and the row itself with the rows after it, each with its count. The two counts
// together are the term's: the backend counts every row once, split in two.
std::vector<Request> AroundOwnRow(const ParseClient& backend, const OwnRow& own, const std::string& me) {
  // Callers depend on this order: first the rows ahead, then the rows from the player's own. The
  // second asks for one row more, because the player's row itself takes the first slot. Both ask
  // for a count, since SetList gets the rank from the first and CountOf may need the sum.
  return {FindRows(backend, RankingQuery::RowsAhead(own), RankingQuery::kReverseOrder,
                   QuickRanking::kNbNeighbours, true, me),
          FindRows(backend, RankingQuery::RowsFrom(own), RankingQuery::kOrder,
                   QuickRanking::kNbNeighbours + 1, true, me)};
}

// The answers a new list is made of: the top of the term, and when the player has
// a row: the rows ahead of it and the row with the rows after it. The term's count
// comes with the top when it was asked for there, else from the two counts.
struct Window {
  // `top` must be set before CountOf or SetList is called. `ahead` and `fromOwn` are either both
  // set or both null; null with an empty id means a list without the player's place.
  std::shared_ptr<const RankingPage> top, ahead, fromOwn;
  std::string ownObjectId;
};

// How many rows the term's ranking holds, if the answers say.
std::optional<long long> CountOf(const Window& window) {
  // A count that came with the top is preferred. Otherwise 41 rows ahead and 79 from the player's
  // row on make 120. If either is missing there is no answer, rather than a partial sum.
  if (window.top->count) return window.top->count;
  if (window.ahead && window.ahead->count && window.fromOwn && window.fromOwn->count)
    return *window.ahead->count + *window.fromOwn->count;
  return std::nullopt;
}

// Expects what FinishWindow has checked: a top, a known count, and a count in `ahead` when there
// is one. They are dereferenced here without another test.
void SetList(const StatePtr& state, const Window& window) {
  RankingList list;
  list.Reset(static_cast<int>(std::min<long long>(*CountOf(window), RankingList::kMaxPlaces)));
  // The player's row first, at the place the count gives it: should other posts
  // have moved the top meanwhile, the row is still where the player is told it is.
  if (window.ahead && window.fromOwn && !window.fromOwn->rows.empty() &&
      window.fromOwn->rows.front().objectId == window.ownObjectId && window.fromOwn->positions.front() == 0) {
    // With 41 rows ahead the player is at place 42. The minimum is taken in 64 bits before the
    // cast, so a huge count ends at kMaxPlaces instead of wrapping.
    const int myRank =
        static_cast<int>(std::min<long long>(*window.ahead->count + 1, RankingList::kMaxPlaces));
    // From place 42 this goes upwards: 42, 43, 44. The rows ahead were asked for nearest first, so
    // they are laid down from 41 with step -1: 41, 40, 39.
    list.Put(window.fromOwn->AtPlaces(myRank, 1));
    list.Put(window.ahead->AtPlaces(myRank - 1, -1));
    list.SetMyRank(list.PlaceOf(window.ownObjectId));
  }
  list.Put(window.top->AtPlaces(1, 1));
  list.MarkPageRead(0);  // the top is the first page
  // The new list was built aside, so a half-filled one never shows. The pages under way belonged
  // to the old list, and the raised generation makes FetchPage drop their answers when they come.
  state->rankingDataList = std::move(list);
  state->pagesUnderWay.clear();
  ++state->generation;
}

// Common end of both ways to a list. `answers` are those of the last round; one bad part fails the
// whole, and the list shown before stays as it was.
void FinishWindow(const StatePtr& state, const std::vector<ParseAnswer>& answers, const Window& window,
                  Finish finish) {
  for (const ParseAnswer& answer : answers)
    if (!RowsOf(answer)) {
      eng::Log::Warning("ranking: a part of the ranking failed: " + answer.error);
      return finish(kError::FindError);
    }
  // The count of the rows ahead is required even when the top brought the total, because the
  // player's rank is worked out from it.
  if (!CountOf(window) || (window.ahead && !window.ahead->count)) return finish(kError::CountError);
  SetList(state, window);
  finish(kError::None);
}

// After a post: the top, and the row just saved with its neighbours and its place, at once.
void FetchAround(const StatePtr& state, const ParseClient& backend, const OwnRow& own, Finish finish) {
  // Used when the row's score, time and id are known from the save's answer, which spares the
  // search for it that Fetch has to make.
  const std::string me = state->OwnUserName();
  std::vector<Request> requests = AroundOwnRow(backend, own, me);
  // Put in front, which fixes the positions read below: 0 is the top, 1 the rows ahead, 2 the rows
  // from the player's own. The top is asked for without a count, as the other two give it.
  requests.insert(requests.begin(), FindRows(backend, RankingQuery::VisibleRows(me), RankingQuery::kOrder,
                                             QuickRanking::kPageSize, false, me));
  AllAnswers(requests, [state, id = own.objectId, finish](std::vector<ParseAnswer> answers) {
    FinishWindow(state, answers, {RowsOf(answers[0]), RowsOf(answers[1]), RowsOf(answers[2]), id}, finish);
  });
}

// Without a post: the top and the player's row at once, then the row's neighbours and place.
void Fetch(const StatePtr& state, const ParseClient& backend, Finish finish) {
  // Needs up to two rounds: the place of the player's row can be asked for only after its score
  // and time are known. The top asks for its count here, because a player without a row gets no
  // second round.
  const std::string me = state->OwnUserName();
  const json ownRow{{"UserName", me}, {"Season", GameConstants::SEASON_NUM}};
  AllAnswers(
      {FindRows(backend, RankingQuery::VisibleRows(me), RankingQuery::kOrder, QuickRanking::kPageSize, true,
                me),
       FindRows(backend, ownRow, RankingQuery::kOrder, 1, false, me)},
      [state, backend, me, finish](std::vector<ParseAnswer> answers) {
        // A failed part and a player without a row both leave through FinishWindow: it gives
        // FindError for the first and a list without a rank for the second. The same goes for a
        // row that came without its update time, as its place cannot be asked for.
        const std::shared_ptr<const RankingPage> top = RowsOf(answers[0]), found = RowsOf(answers[1]);
        if (!top || !found || found->rows.empty() || found->firstUpdatedAt.empty())
          return FinishWindow(state, answers, {top, nullptr, nullptr, {}}, finish);
        const OwnRow own{found->rows.front().score, found->firstUpdatedAt, found->rows.front().objectId};
        // The second round's answers do not include the top, which was found good above and is
        // carried over in `top`.
        AllAnswers(
            AroundOwnRow(backend, own, me), [state, top, own, finish](std::vector<ParseAnswer> around) {
              FinishWindow(state, around, {top, RowsOf(around[0]), RowsOf(around[1]), own.objectId}, finish);
            });
      });
}

// The search for the player's row: whether it answered, and the row's id if there is one.
struct Search {
  // `answered` keeps "no row" apart from "not known". With the first a post creates a row; with
  // the second it must stop, since creating one could give the player two.
  bool answered = false;
  std::string objectId;
};

// Asks by user name alone: the class name already carries the term and the season. The id is all
// that is fetched, as it decides between create and update.
Request SearchOwnRow(const ParseClient& backend, const std::string& userName) {
  ParseClient::FindOptions options;
  options.keys = "objectId";
  options.limit = 1;
  return [backend, userName, options](ParseClient::Callback done) {
    backend.Find(QuickRanking::GetRankingClassName(), json{{"UserName", userName}}, options, std::move(done));
  };
}

// A row whose id is missing or unreadable counts as unanswered, not as absent: it exists but
// cannot be updated, and creating another would double it.
Search SearchResult(const ParseAnswer& answer) {
  // The server's not-found is an empty search: the row is created.
  if (answer.status == ParseAnswer::kStatus::NotFound) return {true, {}};
  const json* results = ResultsOf(answer);
  if (!results) return {};
  if (results->empty()) return {true, {}};
  const std::string id = FirstText(*results, "objectId");
  if (id.empty()) return {};
  return {true, id};
}

// Takes a single record, the one created first, without a condition.
Request FindSeason(const ParseClient& backend) {
  ParseClient::FindOptions options;
  options.order = "createdAt";
  options.limit = 1;
  return [backend, options](ParseClient::Callback done) {
    backend.Find(QuickRanking::kSeasonClassName, json::object(), options, std::move(done));
  };
}

// Reads FindSeason's answer. An unreadable one gives FindError, so that a post under a season that
// could not be confirmed is not sent.
kError SeasonResult(const ParseAnswer& answer) {
  const json* results = ResultsOf(answer);
  if (!results || results->empty() || !results->front().is_object()) return kError::FindError;
  const auto num = results->front().find("num");
  if (num == results->front().end() || !num->is_number_integer()) return kError::FindError;
  // The backend delivers a 64-bit number; the game reads it as a 32-bit one.
  const long long wide =
      num->is_number_unsigned()
          ? static_cast<long long>(std::min<unsigned long long>(num->get<unsigned long long>(), INT32_MAX))
          : num->get<long long>();
  // Clamped rather than cut: 4294967297 would become 1 when narrowed and could pass for a real
  // season, but comes out as 2147483647. Unsigned values are capped before they become signed, so
  // a huge one cannot turn negative.
  const int value = static_cast<int>(std::clamp<long long>(wide, INT32_MIN, INT32_MAX));
  eng::Log::Info("ranking: season num " + std::to_string(value));
  // Tested before the comparison with the build's season: a maintenance number would otherwise be
  // reported as a mismatch and tell the player to update.
  if (value >= QuickRanking::kMaintenanceNum) return kError::Maintenance;
  return value != GameConstants::SEASON_NUM ? kError::SeasonMisMatch : kError::None;
}

// The score with the name as MakePost left it, kept by value because the callbacks use it after
// the call has returned.
struct Post {
  std::string name;
  int score = 0;
  std::string userName;
  bool dummy = false;
};

// An empty objectId creates a row, any other updates that one. Either way the operation goes on to
// FetchAround, so a post ends in success only once the new list is in place.
void SaveRow(const StatePtr& state, const ParseClient& backend, const std::string& objectId, const Post& post,
             Finish finish) {
  const std::string className = QuickRanking::GetRankingClassName();
  auto saved = [state, backend, objectId, score = post.score, finish](ParseAnswer answer) {
    if (!answer.Ok()) return finish(kError::SaveError);
    // A create answers its id and creation time, an update its new time: together
    // they say where the row now stands.
    OwnRow own{score, {}, objectId};
    const json& body = *answer.json;
    // An update already knows its id; the answer's is taken for a new row only.
    if (objectId.empty() && body.contains("objectId") && body["objectId"].is_string())
      own.objectId = body["objectId"].get<std::string>();
    // The order matters: updatedAt is taken if present, and createdAt fills in for a create, whose
    // answer has no update time.
    for (const char* key : {"updatedAt", "createdAt"})
      if (own.updatedAt.empty() && body.contains(key) && body[key].is_string())
        own.updatedAt = body[key].get<std::string>();
    // Id and time both go into the queries for the rows around this one, so neither may be
    // missing, and the time must be a date that parses.
    if (own.objectId.empty() || !ParseClient::ParseDate(own.updatedAt)) {
      eng::Log::Warning("ranking: the saved row's answer has no id or time");
      return finish(kError::SaveError);
    }
    FetchAround(state, backend, own, finish);
  };
  json fields{{"Name", post.name}, {"Score", post.score}};
  QuickRanking::SetOptionalData(fields);
  // These fields are written once, with the new row; an update does not send UserName, Dummy or
  // Ignore, so the stored ones stay.
  if (objectId.empty()) {
    if (post.name.empty()) fields["Name"] = QuickRanking::kNoName;
    fields["UserName"] = post.userName;
    fields["Season"] = GameConstants::SEASON_NUM;
    fields["Dummy"] = post.dummy;
    fields["Ignore"] = false;
    return backend.Create(className, fields, std::move(saved));
  }
  const GameScene* scene = GameScene::Instance();
  fields["Season"] = scene ? scene->Record().GetStoredSeasonNum() : GameConstants::SEASON_NUM;
  backend.Update(className, objectId, fields, std::move(saved));
}

// A post as the caller gave it, or the code that refuses it unsent.
std::optional<kError> Refusal(int score) {
  // Tested before anything is sent. A score equal to kMinScore is refused too: the lowest that
  // goes out is one above it.
  if (!eng::Reachability::IsReachable()) return kError::NetworkError;
  if (score <= QuickRanking::kMinScore) return kError::SaveError;
  return std::nullopt;
}

// A leading dot marks the post as a dummy and is taken off: ".abc" is posted as "abc", "..abc" as
// ".abc". A name of just "." becomes empty, which SaveRow replaces with kNoName when it creates
// the row.
Post MakePost(std::string name, int score, std::string userName) {
  const bool dummy = !name.empty() && name.front() == '.';
  if (dummy) name.erase(0, 1);
  return {std::move(name), score, std::move(userName), dummy};
}

}  // namespace

// Created at first use and not deleted, so no destructor runs at exit while other parts may still
// be using it.
QuickRanking& QuickRanking::Instance() {
  static auto* client = new QuickRanking(eng::HttpClient::Instance());  // lives as long as the game
  return *client;
}

// State is filled by position, so the values must follow the order of its fields.
QuickRanking::QuickRanking(eng::HttpClient& http, std::optional<Identity> identity)
    : state_(std::make_shared<State>(State{http, std::move(identity), {}, 0, {}})) {}

// The number at the end tells apart codes that share a text, such as the two for a failed save.
// The switch has no default, so a new code needs its own case or its text stays empty.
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

// The term is used as an index, so it must be 0, 1 or 2.
std::string QuickRanking::GetRankingTermStr(int year, int month, int day) {
  static constexpr const char* kTerms[] = {"上旬", "中旬", "下旬"};
  return std::to_string(year) + "年" + std::to_string(month) + "月" + kTerms[GetTerm(day)];
}

std::string QuickRanking::GetRankingTermStr() {
  const auto now = eng::DateTime::Now();
  return GetRankingTermStr(now.Year(), now.Month(), now.Day());
}

// Year 2030, month 3, term 1 and season 7 give the prefix followed by "_2030_03_1_7". A new term
// or season thus starts a class of its own. The prefix is copied into a string because %s needs a
// terminated one, and snprintf cuts at 63 characters.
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

// Refers to the live list, whose content changes when a fetch, a post or a page succeeds; take a
// copy to keep a state of it.
const RankingList& QuickRanking::GetRanking() const { return state_->rankingDataList; }

// Posts without asking for the season; CheckSeasonAndSaveRanking does both. The deadline is fixed
// first and covers the whole chain: health check, search, save and the fetch after it.
void QuickRanking::SaveRanking(std::string name, int score, std::string userName, Callback callback) {
  const Deadline deadline = OperationDeadline();
  Finish finish = Once(std::move(callback), "posting a score", deadline);
  if (const auto refused = Refusal(score)) return Later(finish, *refused);
  auto state = state_;
  const Post post = MakePost(std::move(name), score, std::move(userName));
  auto search = [state, post, finish](ParseClient backend) {
    SearchOwnRow(backend, post.userName)([state, backend, post, finish](ParseAnswer answer) {
      const Search found = SearchResult(answer);
      if (!found.answered) return finish(kError::SaveOverwriteError);
      SaveRow(state, backend, found.objectId, post, finish);
    });
  };
  Reach(state, deadline, std::move(search), finish);
}

void QuickRanking::CheckSeasonAndSaveRanking(std::string name, int score, std::string userName,
                                             Callback callback) {
  const Deadline deadline = OperationDeadline();
  Finish finish = Once(std::move(callback), "the national ranking", deadline);
  if (const auto refused = Refusal(score)) return Later(finish, *refused);
  auto state = state_;
  const Post post = MakePost(std::move(name), score, std::move(userName));
  // The season and the player's row are both only read: asked for together, and
  // nothing is written unless the season is this build's.
  auto checkAndSearch = [state, post, finish](ParseClient backend) {
    AllAnswers({FindSeason(backend), SearchOwnRow(backend, post.userName)},
               [state, backend, post, finish](std::vector<ParseAnswer> answers) {
                 // The season is judged first, so a mismatch or maintenance is what the caller
                 // hears even if the search failed as well.
                 if (const kError season = SeasonResult(answers[0]); season != kError::None)
                   return finish(season);
                 const Search found = SearchResult(answers[1]);
                 if (!found.answered) return finish(kError::SaveOverwriteError);
                 SaveRow(state, backend, found.objectId, post, finish);
               });
  };
  Reach(state, deadline, std::move(checkAndSearch), finish);
}

void QuickRanking::FetchRanking(Callback callback) {
  const Deadline deadline = OperationDeadline();
  Finish finish = Once(std::move(callback), "fetching the ranking", deadline);
  auto state = state_;
  Reach(
      state, deadline, [state, finish](ParseClient backend) { Fetch(state, backend, finish); }, finish);
}

// Places count from 1, pages from 0. `done` gets true when new rows were put into the list; false
// also covers a place outside the list and a page already read or under way, so it does not by
// itself mean a failure.
void QuickRanking::FetchPage(int place, std::function<void(bool)> done) {
  auto answered = std::make_shared<std::function<void(bool)>>(std::move(done));
  const int page = RankingList::PageOf(place, kPageSize);
  auto state = state_;
  if (place < 1 || place > state->rankingDataList.Count() || state->rankingDataList.IsPageRead(page) ||
      !state->pagesUnderWay.insert(page).second || !eng::Reachability::IsReachable()) {
    eng::MainThreadQueue::Instance().Post([answered] { (*answered)(false); });
    return;
  }
  const std::string me = state->OwnUserName();
  // Remembered at sending and compared when the answer comes, since a new list may have replaced
  // this one in between.
  const int generation = state->generation;
  FindRows(state->Backend(), RankingQuery::VisibleRows(me), RankingQuery::kOrder, kPageSize, false, me,
           page * kPageSize)([state, page, generation, answered](ParseAnswer answer) {
    // Must come before the erase: the set now belongs to the newer list, where the same page
    // number may be under way again.
    if (state->generation != generation) return (*answered)(false);
    // Taken out on failure too, so the page can be asked for again.
    state->pagesUnderWay.erase(page);
    const std::shared_ptr<const RankingPage> rows = RowsOf(answer);
    if (!rows) {
      eng::Log::Warning("ranking: page " + std::to_string(page) + " of the ranking failed: " + answer.error);
      return (*answered)(false);
    }
    // Were the page size 50, page 2 would skip 100 rows and fill the places from 101 on.
    state->rankingDataList.Put(rows->AtPlaces(page * kPageSize + 1, 1));
    state->rankingDataList.MarkPageRead(page);
    (*answered)(true);
  });
}

// The health check and one read; nothing is written, and the ranking list stays as it is.
void QuickRanking::CheckSeason(Callback callback) {
  const Deadline deadline = OperationDeadline();
  Finish finish = Once(std::move(callback), "checking the season", deadline);
  auto check = [finish](ParseClient backend) {
    FindSeason(backend)([finish](ParseAnswer answer) { finish(SeasonResult(answer)); });
  };
  Reach(state_, deadline, std::move(check), finish);
}

// The caller learns whether the file came, not why it failed: an unreachable backend and a failed
// download both give false.
void QuickRanking::FetchFile(std::string fileName, std::function<void(bool)> done) {
  auto answered = std::make_shared<std::function<void(bool)>>(std::move(done));
  Finish finish = [answered](kError error) { (*answered)(error == kError::None); };
  auto fetch = [fileName, finish](ParseClient backend) {
    backend.GetFile(fileName, kMaxFileBytes,
                    [finish](ParseAnswer answer) { finish(answer.Ok() ? kError::None : kError::FindError); });
  };
  Reach(state_, OperationDeadline(), std::move(fetch), finish);
}

// Nobody waits for this: there is no callback and no health check, and a failure ends in a log
// line. Without a connection nothing is sent or kept for later.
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

// Adds to the object SaveRow is building. Without a scene it writes -1, an empty text and false,
// so the fields are there but cannot be taken for real counts.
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
  // Each region gives its first record, with "#" between regions. Records a and b in regions 1 and
  // 3 alone give "a##b#####": seven separators whatever is filled, so a reader can split by
  // position.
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
