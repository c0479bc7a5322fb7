// The developer menu's save copies: the typed name checked before anything is sent,
// and, against the real backend (when the test command has started one), a round
// trip that gives the same save back and downloads that replace nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>

#include "DebugWorld.h"
#include "app/SaveInspector.h"
#include "debug/DebugSaveName.h"
#include "debug/DebugShortcuts.h"
#include "engine/core/Guid.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ParseClient.h"
#include "engine/scene/Text.h"
#include "lib/SaveData.h"
#include "support/StandInServer.h"

namespace {

constexpr int kOkazaki = 404;

TEST(DebugSaveName, LettersDigitsDashAndUnderscoreUpToThirtyTwo) {
  // The last good name has 26 letters and 6 digits, exactly 32 characters; the last bad one adds a
  // digit and fails at 33.
  for (const char* good : {"a", "Save-01_x", "0", "-", "_", "abcdefghijklmnopqrstuvwxyz012345"})
    EXPECT_TRUE(DebugSaveName::IsValid(good)) << good;
  for (const char* bad : {"", "../etc", "a/b", "a\\b", "a.txt", "a b", "名前", "x;rm", "%2e%2e", "a\nb",
                          "abcdefghijklmnopqrstuvwxyz0123456"})
    EXPECT_FALSE(DebugSaveName::IsValid(bad)) << bad;
  EXPECT_EQ(DebugSaveName::FileName("Save-01"), "d_Save-01.txt");
}

// A variable that is set but empty counts as no backend, just like one that is missing.
const char* BackendUrl() {
  const char* url = std::getenv("TOMOKAZE_TEST_BACKEND_URL");
  return url && *url ? url : nullptr;
}
// getenv gives null for a missing variable, and a std::string must not be built from null, hence
// the empty text.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The launched game on the test command's backend, when it runs one.
class DebugSaveCopies : public DebugWorld {
 protected:
  // Static because its result is an argument to the base constructor, which runs before this
  // object's own members exist. The settings are added before Launched().
  static TestWorld::Builder OnBackend(bool online) {
    TestWorld::Builder builder = TestWorld::Builder().WithPinnedClock();
    if (online && BackendUrl())
      builder.WithSetting("backend_url", BackendUrl())
          .WithSetting("backend_app_id", Env("TOMOKAZE_TEST_APP_ID"))
          .WithSetting("backend_client_key", Env("TOMOKAZE_TEST_CLIENT_KEY"));
    return builder.Launched();
  }
  explicit DebugSaveCopies(bool online = true) : DebugWorld(OnBackend(online)) {}

  // Types the name into a field of the menu and presses its button.
  void TypeAndPress(const std::string& field, const std::string& name, const std::string& button) {
    // The tap gives the field the input focus that Type relies on.
    Ok(Driver().Tap(Control(field)));
    Ok(Driver().Type(name));
    Press(button);
  }
  // Runs frames until done() or `seconds` of wall-clock time: the backend answers
  // in its own time, whatever the game clock does.
  template <class Done>
  void RunUntilAnswered(Done done, double seconds = 10) {
    // steady_clock is used because the game's clock is pinned in these tests and cannot measure
    // how long a server takes.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) Driver().RunFrame();
  }
  // The notice that answers a press, once the request has come back.
  std::string NoticeBody(const std::string& title) {
    // The first wait gives the backend real time to answer; the WaitFor after it reports a failure
    // if the notice still has not come.
    RunUntilAnswered([this] { return Driver().Exists("DebugCanvas/NoticePanel"); });
    Ok(Driver().WaitFor("DebugCanvas/NoticePanel", 1));
    EXPECT_EQ(world.Text("DebugCanvas/NoticePanel/**/titleText"), title);
    return world.Text("DebugCanvas/NoticePanel/**/bodyText");
  }
  void CloseNotice() {
    world.Run(1.5);  // shown and settled
    world.TapBackdrop();
    Ok(Driver().WaitGone("DebugCanvas/NoticePanel", 2));
  }
  // `tomokaze save dump` of the save file as it is on disk.
  std::string Dump() {
    // Named so that the pointer from c_str() in argv stays valid during the call.
    std::string file = world.SaveFile().string();
    const char* argv[] = {"save", "dump", file.c_str()};
    std::ostringstream out, err;
    EXPECT_EQ(RunSaveCommand(3, const_cast<char**>(argv), out, err), 0) << err.str();
    return out.str();
  }
  // "t" and 8 random characters make a valid 9-character name that is unlikely to meet a copy from
  // another run.
  static std::string FreshName() { return "t" + eng::Guid::NewText().substr(0, 8); }
};

TEST_F(DebugSaveCopies, ANameThatIsNotLettersDigitsDashOrUnderscoreIsRefusedBeforeAnythingIsSent) {
  const std::string saved = TestWorld::ReadFile(world.SaveFile());
  OpenMenu();
  for (const char* bad : {"../tessel", "a/b", "x.txt", "名前", "a b"}) {
    for (const char* button : {"saveDataPutButton", "saveDataGetButton"}) {
      const std::string field =
          std::string(button) == "saveDataPutButton" ? "saveDataPutIF" : "saveDataGetIF";
      Ok(Driver().Tap(Control(field)));
      // The field still holds the name of the round before, so 40 backspaces, more than the
      // longest valid name, clear it first.
      Ok(Driver().Type(std::string(40, '\b') + bad));
      Press(button);
      EXPECT_EQ(NoticeBody("失敗"), "保存名は英数字と「-」「_」の32文字以内で入力してください。") << bad;
      EXPECT_FALSE(Driver().Exists("DebugCanvas/WaitingPanel")) << "nothing was sent";
      CloseNotice();
    }
  }
  EXPECT_EQ(TestWorld::ReadFile(world.SaveFile()), saved);
}

TEST_F(DebugSaveCopies, ARoundTripThroughTheBackendGivesTheSameSaveBack) {
  if (!BackendUrl()) GTEST_SKIP() << "no backend: the test command starts one (TOMOKAZE_TEST_BACKEND_URL)";
  world.StartCampaign(kOkazaki);
  const int kome = Scene().Record().GetKomeCount();
  const std::string before = Dump();
  const std::string name = FreshName();
  OpenMenu();
  TypeAndPress("saveDataPutIF", name, "saveDataPutButton");
  EXPECT_EQ(NoticeBody("成功"), "セーブデータをアップロードしました。");
  CloseNotice();

  // Rice and items are both changed after the upload, so that a download which replaced nothing,
  // or only part, would show.
  DebugShortcuts::DebugSetKome(Scene(), 3);
  Scene().Record().AddItem(100, 5);
  // Fatal, because with an unchanged save the comparison after the download would prove nothing.
  ASSERT_NE(Dump(), before);
  // Read after the changes: this is the file the download replaces, and so the one expected as the
  // last-good copy.
  const std::string local = TestWorld::ReadFile(world.SaveFile());
  TapAndReload([&] {
    TypeAndPress("saveDataGetIF", name, "saveDataGetButton");
    // The waiting panel disappears once the answer is in. Waiting inside the callback keeps the
    // backend's delay out of the helper's wait for the reload.
    RunUntilAnswered([this] { return !Driver().Exists("DebugCanvas/WaitingPanel"); });
  });
  if (HasFatalFailure()) return;
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Scene().Record().GetKomeCount(), kome) << "the reloaded scene plays the downloaded save";
  EXPECT_EQ(Scene().Record().GetNbItems(100), 0);
  EXPECT_EQ(TestWorld::ReadFile(SaveDataBase::LastGoodPathOf(world.SaveFile().string())), local)
      << "the save it replaced is kept as the last-good copy";
}

TEST_F(DebugSaveCopies, ACopyThatDoesNotDecodeOrIsMissingReplacesNothing) {
  if (!BackendUrl()) GTEST_SKIP() << "no backend: the test command starts one (TOMOKAZE_TEST_BACKEND_URL)";
  world.StartCampaign(kOkazaki);
  const std::string saved = TestWorld::ReadFile(world.SaveFile());
  const std::string bad = FreshName();
  bool stored = false, answered = false;
  // Stored through the client directly, because the menu uploads the game's own save and could not
  // produce an unreadable copy.
  eng::ParseClient(eng::HttpClient::Instance(), eng::ParseClient::Config::FromSettings())
      .PutFile(DebugSaveName::FileName(bad), "\xEF\xBB\xBFnot a save at all", "text/plain",
               [&](eng::ParseAnswer answer) {
                 answered = true;
                 stored = answer.Ok();
               });
  RunUntilAnswered([&answered] { return answered; });
  // If the copy were not stored, the download would fail as missing and the decoding case would go
  // untested.
  ASSERT_TRUE(stored);

  OpenMenu();
  TypeAndPress("saveDataGetIF", bad, "saveDataGetButton");
  EXPECT_EQ(NoticeBody("失敗"),
            "ダウンロードしたデータはセーブデータとして読めません。セーブデータは変わっていません。");
  CloseNotice();
  Ok(Driver().Tap(Control("saveDataGetIF")));
  Ok(Driver().Type(std::string(40, '\b') + FreshName()));  // never uploaded
  Press("saveDataGetButton");
  // The wording for a missing copy is left open; the notice only has to say something.
  EXPECT_NE(NoticeBody("失敗"), "");
  EXPECT_EQ(TestWorld::ReadFile(world.SaveFile()), saved);
  EXPECT_TRUE(Driver().Exists(kMenu)) << "no reload";
}

// No backend configured: the request fails at once, with its notice, and nothing changes.
class DebugSaveCopiesOffline : public DebugSaveCopies {
 protected:
  // Passing false leaves the backend settings out even when the test command has started a
  // backend.
  DebugSaveCopiesOffline() : DebugSaveCopies(false) {}
};

TEST_F(DebugSaveCopiesOffline, WithoutABackendEachRequestEndsInItsFailureNotice) {
  const std::string saved = TestWorld::ReadFile(world.SaveFile());
  OpenMenu();
  // The name itself is valid, so the request gets past the name check and fails for want of a
  // backend.
  TypeAndPress("saveDataPutIF", "offline-1", "saveDataPutButton");
  EXPECT_EQ(NoticeBody("失敗"), "セーブデータのアップロードに失敗しました。");
  EXPECT_FALSE(Driver().Exists("DebugCanvas/WaitingPanel"));
  CloseNotice();
  TypeAndPress("saveDataGetIF", "offline-1", "saveDataGetButton");
  EXPECT_EQ(NoticeBody("失敗"), "バックエンドが設定されていません。");
  EXPECT_FALSE(Driver().Exists("DebugCanvas/WaitingPanel"));
  EXPECT_EQ(TestWorld::ReadFile(world.SaveFile()), saved);
}

// A server that answers the download with an error text made of markup and line
// breaks: the notice shows it as typed, on as few lines as it has words.
class DebugSaveCopiesHostile : public DebugSaveCopies {
 protected:
  // The base class has launched the game and the server member is running by the time this body
  // executes, so the address takes effect only because it is looked up after launch.
  DebugSaveCopiesHostile() : DebugSaveCopies(false) {
    eng::Settings::SetOverride("backend_url", server.Url() + "/parse");
  }
  StandInServer server{[](const StandInServer::Request&) {
    return StandInServer::Reply{
        404, R"({"code":1,"error":"<size=120><color=red>割れた</color></size>\n\n\n\n<b>改行</b>\u2028"})"};
  }};
};

TEST_F(DebugSaveCopiesHostile, AServersErrorTextIsShownAsTypedNeverAsMarkup) {
  const std::string saved = TestWorld::ReadFile(world.SaveFile());
  OpenMenu();
  TypeAndPress("saveDataGetIF", "hostile-1", "saveDataGetButton");
  const std::string body = NoticeBody("失敗");
  // The tags have to survive as plain characters, while the line breaks, including the Unicode
  // line separator U+2028, must be gone from the text.
  EXPECT_NE(body.find("<size=120><color=red>割れた</color></size>"), std::string::npos) << body;
  EXPECT_EQ(body.find('\n'), std::string::npos) << body;
  EXPECT_EQ(body.find("\u2028"), std::string::npos) << body;
  // With richText off, the text component draws the tags as characters and does not apply their
  // size and colour.
  EXPECT_FALSE(world.Driver().Find("DebugCanvas/NoticePanel/**/bodyText")->Get<eng::Text>()->richText);
  world.Run(1.5);
  world.Screenshot("DebugMenu-hostile-download-error");
  EXPECT_EQ(TestWorld::ReadFile(world.SaveFile()), saved);
}

}  // namespace
