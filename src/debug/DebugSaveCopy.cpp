/*
 * Moves a save copy to or from the backend in the same steps for both directions: check the name,
 * check the backend settings, send the request, then report through done. A call that fails a
 * check sends nothing and gets its answer from the main-thread queue. A fetched body goes on to
 * DebugSaveFile, which decides whether it may replace the save.
 */
#include "debug/DebugSaveCopy.h"

#include <memory>

#include "debug/DebugSaveFile.h"
#include "debug/DebugSaveName.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/net/ParseClient.h"
#include "engine/scene/OutsideText.h"

namespace {

constexpr const char* kContentType = "text/plain; charset=utf-8";
// The backend keeps copies of at most 1 MiB (docs/online.md).
constexpr size_t kMaxCopyBytes = 1u << 20;
constexpr size_t kMaxShownErrorChars = 120;

// The answer on the main loop, never inside the call, as the backend's own would come.
void AnswerLater(DebugSaveCopy::Done done, bool ok, std::string error) {
  // The callback is moved into shared storage, so the queued lambda carries a pointer to it and
  // not the callback itself.
  auto shared = std::make_shared<DebugSaveCopy::Done>(std::move(done));
  eng::MainThreadQueue::Instance().Post([shared, ok, error] { (*shared)(ok, error); });
}

// The backend of the settings; nothing when none is configured.
bool WithBackend(eng::ParseClient::Config& config, DebugSaveCopy::Done& done) {
  // The caller's config is filled here as a side effect. done is moved away only when the check
  // fails, so after true the caller can still use it.
  config = eng::ParseClient::Config::FromSettings();
  if (config.IsSet()) return true;
  AnswerLater(std::move(done), false, "バックエンドが設定されていません。");
  return false;
}

bool WithName(std::string_view name, DebugSaveCopy::Done& done) {
  if (DebugSaveName::IsValid(name)) return true;
  AnswerLater(std::move(done), false, "保存名が正しくありません。");
  return false;
}

}  // namespace

void DebugSaveCopy::Upload(std::string_view name, Done done) {
  eng::ParseClient::Config config;
  // The short circuit matters: a failed name check has already taken done, so the backend check
  // must not run after it and answer again.
  if (!WithName(name, done) || !WithBackend(config, done)) return;
  const std::string file = DebugSaveName::FileName(name);
  eng::ParseClient(eng::HttpClient::Instance(), config)
      .PutFile(file, DebugSaveFile::ReadText(), kContentType, [file, done](eng::ParseAnswer answer) {
        if (!answer.Ok()) eng::Log::Warning("DebugSaveCopy: upload of " + file + " failed: " + answer.error);
        done(answer.Ok(), answer.error);
      });
}

void DebugSaveCopy::Download(std::string_view name, Done done) {
  eng::ParseClient::Config config;
  if (!WithName(name, done) || !WithBackend(config, done)) return;
  const std::string file = DebugSaveName::FileName(name);
  eng::ParseClient(eng::HttpClient::Instance(), config)
      .GetFile(file, kMaxCopyBytes, [file, done](eng::ParseAnswer answer) {
        if (!answer.Ok()) {
          eng::Log::Warning("DebugSaveCopy: download of " + file + " failed: " + answer.error);
          // The server's own words, shown as they are (never as markup) and kept short.
          done(false, answer.error.empty() ? "セーブデータを取得できませんでした。"
                                           : eng::OutsideText::Drawable(answer.error, kMaxShownErrorChars));
          return;
        }
        std::string why;
        // A request that went well can still bring text that is no save. The reason goes to the
        // log only, while the notice shows a fixed line.
        if (!DebugSaveFile::Install(answer.body, why)) {
          eng::Log::Warning("DebugSaveCopy: " + file + " is not a save that opens here (" + why +
                            "); nothing replaced");
          done(false,
               "ダウンロードしたデータはセーブデータとして読めません。セーブデータは変わっていません。");
          return;
        }
        done(true, {});
      });
}
