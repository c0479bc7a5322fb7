// Help pages: every tutorial the game opens and both help menus have pages, and
// every page finds its own picture by the "name contains the number" rule.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ContentFiles.h"

namespace {

const std::vector<HelpDataItem>& Pages() { return ContentFiles::Get().Data().helpData().Items; }

// help_pictures.tsv: "help_<PictID>\t<what the picture shows>", one picture a line.
std::vector<std::string> ListedPictures() {
  std::vector<std::string> names;
  for (const auto& line :
       SplitText(ContentFiles::ReadText(ContentFiles::ContentDir() / "help_pictures.tsv"), '\n'))
    if (!line.empty() && line[0] != '#') names.push_back(SplitText(line, '\t')[0]);
  return names;
}

TEST(HelpContent, PagesAreUniqueWithTextAndAKnownVisibilityFlag) {
  std::set<int> ids;
  for (const auto& page : Pages()) {
    SCOPED_TRACE(page.Id);
    EXPECT_TRUE(ids.insert(page.Id).second) << "page id twice";
    EXPECT_FALSE(page.Name.empty());
    EXPECT_FALSE(page.Description.empty());
    EXPECT_TRUE(Utf8::IsValid(page.Description));
    EXPECT_EQ(page.Description.find('{'), std::string::npos) << "help text is shown as written";
    EXPECT_LE(page.Params.size(), 1u);
    if (!page.Params.empty()) {
      EXPECT_TRUE(page.Params[0] == 0 || page.Params[0] == 1);
    }
  }
}

TEST(HelpContent, EveryTutorialHasPages) {
  for (int tutorialId = 100; tutorialId <= 1200; tutorialId += 100)
    EXPECT_FALSE(ContentFiles::Get().Data().GetHelpDataItemsByTutorialId(tutorialId).empty()) << tutorialId;
}

TEST(HelpContent, BothHelpMenusHavePagesBeforeAndAfterTheFirstClear) {
  for (int category : {0, 1})
    for (bool cleared : {false, true})
      EXPECT_FALSE(ContentFiles::Get().Data().GetHelpDataItemsByHelpCategory(category, cleared).empty())
          << "category " << category << (cleared ? " after" : " before") << " the first clear";
}

// The help panel shows the first picture whose name contains the page's PictID, so
// the number must be found in its own picture's name and in no other.
TEST(HelpContent, EveryPictIdMatchesExactlyItsOwnListedPicture) {
  const auto pictures = ListedPictures();
  ASSERT_FALSE(pictures.empty());
  for (const auto& page : Pages()) {
    SCOPED_TRACE(page.Id);
    const std::string number = std::to_string(page.PictID);
    std::vector<std::string> matches;
    for (const auto& name : pictures)
      if (name.find(number) != std::string::npos) matches.push_back(name);
    EXPECT_EQ(matches, std::vector<std::string>{"help_" + number});
  }
}

TEST(HelpContent, EveryListedPictureIsUsedByAPage) {
  std::set<std::string> used;
  for (const auto& page : Pages()) used.insert("help_" + std::to_string(page.PictID));
  for (const auto& name : ListedPictures())
    EXPECT_TRUE(used.count(name)) << name << " is drawn but never shown";
}

}  // namespace
