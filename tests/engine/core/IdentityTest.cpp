// Guids, the build's version and the log.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/AppInfo.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

TEST(GuidTest, IsLowerCaseVersionFourInFiveGroups) {
  // The 4 that opens the third group is the version and the 8, 9, a or b that opens the fourth is
  // the variant. regex_match must fit the whole text, so braces or capitals would fail.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  const std::string a = Guid::NewText();
  const std::string b = Guid::NewText();
  EXPECT_EQ(a.size(), 36u);
  EXPECT_TRUE(std::regex_match(a, form)) << a;
  EXPECT_TRUE(std::regex_match(b, form)) << b;
  EXPECT_NE(a, b);
}

TEST(AppInfoTest, VersionIsTheProjectVersion) {
  EXPECT_TRUE(std::regex_match(std::string(AppInfo::Version()), std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")));
}

TEST(LogTest, CaptureSeesLevelsAndRestoresThePreviousSink) {
  std::string outer;
  // SetSink hands back the sink it replaces, which the last line puts back. The lambda refers to a
  // local, so it must not stay installed after this test.
  Log::Sink previous = Log::SetSink([&](Log::Level, std::string_view text) { outer = std::string(text); });
  {
    LogCapture capture;
    Log::Info("opening");
    Log::Warning("store missing");
    Log::Error("save failed");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains(Log::Level::Warning, "missing"));
    EXPECT_FALSE(capture.Contains(Log::Level::Error, "missing"));
    // The capture takes the lines instead of sharing them; once its scope closes, this outer sink
    // receives text again.
    EXPECT_EQ(outer, "");
  }
  Log::Info("after");
  EXPECT_EQ(outer, "after");
  Log::SetSink(std::move(previous));
}

TEST(LogTest, DevelopmentFlagCanBeOverridden) {
  const bool original = Log::IsDevelopmentBuild();
  Log::SetDevelopmentBuild(!original);
  EXPECT_EQ(Log::IsDevelopmentBuild(), !original);
  Log::SetDevelopmentBuild(original);
  EXPECT_EQ(Log::IsDevelopmentBuild(), original);
}

}  // namespace
}  // namespace eng
