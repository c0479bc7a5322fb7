// The five readable master-data files keep the layout the game's loader expects:
// one object with a single "Items" array of records whose member names are exactly
// the record's fields (a misspelt member would silently load as its default).
#include <gtest/gtest.h>

#include <set>

#include "ContentFiles.h"

namespace {

// A record may carry the names in `fields` and must carry those in `required`. A name found only
// in the first, such as FormerName, may be left out.
struct FileLayout {
  const char* file;
  std::set<std::string> fields;
  std::set<std::string> required;
};

const FileLayout kLayouts[] = {
    {"ShiroData0.json",
     {"Id", "AreaId", "Name", "PosX", "PosY", "Power", "Words"},
     {"Id", "AreaId", "Name", "PosX", "PosY", "Power", "Words"}},
    {"BushoData0.json",
     {"Id", "SortId", "Name", "ShiroId", "Icon", "Gender", "Rank", "Start", "AttackPlanIdOfs", "AttackPlanId",
      "AttackPlanName", "Params", "FormerName"},
     {"Id", "SortId", "Name", "ShiroId", "Icon", "Gender", "Rank", "AttackPlanName", "Params"}},
    {"AttackPlanData0.json",
     {"Id", "Name", "Description", "NbDice", "Params", "DiceNums"},
     {"Id", "Name", "Description", "NbDice", "Params"}},
    {"ItemData.json", {"Id", "Name", "Description", "Params"}, {"Id", "Name", "Description"}},
    {"HelpData.json",
     {"Id", "Name", "Description", "PictID", "HelpCategory", "Params"},
     {"Id", "Name", "Description", "PictID", "HelpCategory"}},
};

// The list holds the errors of the raw parse as well as those of the mapping, and is printed whole
// on failure.
TEST(ContentFileLayout, EveryFileLoadsThroughTheGamesMapping) {
  EXPECT_TRUE(ContentFiles::Get().ParseErrors().empty())
      << ::testing::PrintToString(ContentFiles::Get().ParseErrors());
}

TEST(ContentFileLayout, EveryRecordUsesExactlyTheFieldNames) {
  // Shape is checked with ASSERT, since the later lines index into the document, and names with
  // EXPECT, so one bad record does not hide the next.
  for (const auto& layout : kLayouts) {
    SCOPED_TRACE(layout.file);
    const auto& doc = ContentFiles::Get().Raw(layout.file);
    ASSERT_TRUE(doc.is_object());
    ASSERT_EQ(doc.size(), 1u) << "the document holds only \"Items\"";
    // `doc` is const, so doc["Items"] must not be reached for an absent key; contains() has to
    // come first.
    ASSERT_TRUE(doc.contains("Items") && doc["Items"].is_array());
    ASSERT_FALSE(doc["Items"].empty());
    for (const auto& record : doc["Items"]) {
      ASSERT_TRUE(record.is_object());
      // dump() turns an id of whatever JSON type into text, so even a record with a wrong id can
      // be named.
      const std::string id = record.contains("Id") ? record["Id"].dump() : "?";
      // Checked both ways: a castle with "Powr" for "Power" is reported for the unknown member and
      // for the lacking one.
      for (const auto& [member, value] : record.items())
        EXPECT_TRUE(layout.fields.count(member)) << "record " << id << " has the unknown member " << member;
      for (const auto& member : layout.required)
        EXPECT_TRUE(record.contains(member)) << "record " << id << " lacks " << member;
    }
  }
}

}  // namespace
