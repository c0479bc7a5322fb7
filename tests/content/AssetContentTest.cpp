// Files the content names: help pictures, sounds, music and the terms of use.
// The art and sound are made by their own tools; until a folder has any files the
// check is skipped with a note, and from then on every named file must exist.
#include <gtest/gtest.h>

#include <set>

#include "ContentFiles.h"

namespace fs = std::filesystem;

namespace {

// File names (without extension) in a folder, or nothing when it has no files.
std::set<std::string> Stems(const fs::path& dir, const std::set<std::string>& extensions) {
  std::set<std::string> stems;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && extensions.count(entry.path().extension().string()))
      stems.insert(entry.path().stem().string());
  return stems;
}

void ExpectAll(const std::set<std::string>& present, const std::vector<std::string>& wanted,
               const fs::path& dir) {
  if (present.empty()) GTEST_SKIP() << dir << " has no files yet";
  for (const auto& name : wanted) EXPECT_TRUE(present.count(name)) << "missing " << (dir / name);
}

TEST(AssetContent, EveryHelpPictureExistsAndNoOtherPictureNameHoldsItsNumber) {
  const fs::path dir = ContentFiles::AssetsDir() / "Sprites/help";
  const auto present = Stems(dir, {".svg", ".png"});
  std::vector<std::string> wanted;
  for (const auto& page : ContentFiles::Get().Data().helpData().Items)
    wanted.push_back("help_" + std::to_string(page.PictID));
  ExpectAll(present, wanted, dir);
  for (const auto& page : ContentFiles::Get().Data().helpData().Items) {
    const std::string number = std::to_string(page.PictID);
    for (const auto& name : present) {
      if (name.find(number) != std::string::npos) {
        EXPECT_EQ(name, "help_" + number) << "page " << page.Id << " could show " << name;
      }
    }
  }
}

TEST(AssetContent, EverySoundEffectExists) {
  std::vector<std::string> wanted = {"se_0", "se_1"};
  for (int id = 5; id <= 35; ++id) wanted.push_back("se_" + std::to_string(id));
  const fs::path dir = ContentFiles::AssetsDir() / "Sounds";
  ExpectAll(Stems(dir, {".ogg", ".wav"}), wanted, dir);
}

TEST(AssetContent, BothMusicThemesExist) {
  const fs::path dir = ContentFiles::AssetsDir() / "Music";
  ExpectAll(Stems(dir, {".ogg", ".wav"}), {"bgm_0", "bgm_1"}, dir);
}

// The terms window loads the text resource "kiyaku" and shows it whole.
TEST(AssetContent, TheTermsOfUseArePlainUtf8CoveringAdsPurchaseAndPrivacy) {
  const std::string text = ContentFiles::ReadText(ContentFiles::AssetsDir() / "kiyaku.txt");
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(Utf8::IsValid(text));
  EXPECT_NE(text.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";
  EXPECT_EQ(text.find('<'), std::string::npos) << "shown as plain text";
  for (const char* topic : {"広告", "購入", "個人情報", "免責", "禁止"})
    EXPECT_NE(text.find(topic), std::string::npos) << "nothing about " << topic;
}

}  // namespace
