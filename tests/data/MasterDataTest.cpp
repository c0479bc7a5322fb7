/*
 * Feeds MasterData::Load from a map in memory through a reader that encrypts each text when asked,
 * so no files are needed. Most tests start from GoodResources() and change one entry, then check
 * the tables, the error text or the log. They cover mapping by name, the causes of failure, what
 * survives a failed load, duplicate warlords, drawn dice and the choice of help pages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "data/MasterData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// The reader encrypts and Load decrypts with this same key; with two different ones the load would
// fail.
const Crypt::Key kKey = Crypt::DefaultKey();

// A reader over in-memory resources, encrypted as the build tool writes them.
MasterData::ResourceReader Reader(std::map<std::string, std::string> plain) {
  // The map is moved into the closure, so the reader outlives the argument it was made from.
  return [plain = std::move(plain)](std::string_view name) -> std::optional<std::string> {
    const auto it = plain.find(std::string(name));
    // An empty optional is how a reader says that the resource does not exist, as opposed to one
    // with empty text.
    if (it == plain.end()) return std::nullopt;
    return Crypt::Encrypt(it->second, kKey);
  };
}

// The records leave members out on purpose: castle 12 has no Power or Words, technique 300 no
// DiceNums, help page 100 no Params. Several tests below count on these gaps and on the number of
// records.
std::map<std::string, std::string> GoodResources() {
  return {
      {"Jsons/ShiroData0", R"({"Items":[{"Id":11,"AreaId":1,"Name":"米沢城","PosX":1.5,"PosY":-2,"Power":30,
                            "Words":["伊達","独眼竜"]},{"Id":12,"AreaId":1,"Name":"仙台城"}]})"},
      {"Jsons/BushoData0", R"({"Items":[{"Id":1,"Name":"伊達 政宗","ShiroId":11,"Rank":5,"Start":1,
                            "AttackPlanName":"NA","Params":[160]},{"Id":2,"Name":"片倉 小十郎","ShiroId":11,"Icon":1,"Rank":3}]})"},
      {"Jsons/AttackPlanData0",
       R"({"Items":[{"Id":110,"Name":"強攻","NbDice":3,"Params":[1,2,3],"DiceNums":[0,0,0]},
                                 {"Id":300,"Name":"流言","NbDice":2}]})"},
      {"Jsons/ItemData", R"({"Items":[{"Id":100,"Name":"お米券","Params":[3]}]})"},
      {"Jsons/HelpData", R"({"Items":[{"Id":100,"Name":"遊び方","HelpCategory":1},
                          {"Id":101,"Name":"合戦","HelpCategory":1,"Params":[1]},
                          {"Id":150,"Name":"兵糧","HelpCategory":2},
                          {"Id":200,"Name":"図鑑","HelpCategory":1,"Params":[0]}]})"},
  };
}

}  // namespace

TEST(MasterData, LoadsTheFiveResourcesMappingMembersByName) {
  MasterData data;
  std::string error;
  ASSERT_TRUE(data.Load(Reader(GoodResources()), kKey, error)) << error;

  const auto* castle = data.GetShiroDataItem(11);
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(castle->Name, "米沢城");
  EXPECT_FLOAT_EQ(castle->PosX, 1.5f);
  // The file writes -2 without a fraction; a whole number is accepted for a float member.
  EXPECT_FLOAT_EQ(castle->PosY, -2.0f);
  EXPECT_EQ(castle->Power, 30);
  EXPECT_EQ(castle->Words[1], "独眼竜");
  const auto* bare = data.GetShiroDataItem(12);  // absent members keep their defaults
  EXPECT_EQ(bare->Power, 0);
  // Words can be indexed even though the record has none.
  EXPECT_EQ(bare->Words[0], "");

  const auto* busho = data.GetBushoDataItem(2);
  EXPECT_EQ(busho->Icon, 1);
  EXPECT_EQ(busho->AttackPlanName, "");
  EXPECT_THAT(data.GetBushoDataItem(1)->Params, ::testing::ElementsAre(160));
  EXPECT_EQ(data.GetItemData(100)->Params[0], 3);
  EXPECT_EQ(data.GetShiroDataItemCount(), 2);
  EXPECT_EQ(data.GetNbBusho(), 2);
  EXPECT_EQ(data.CalcNbBusho(11), 2);
  EXPECT_EQ(data.CalcNbBusho(12), 0);
  // An unknown id gives a null pointer, not an exception.
  EXPECT_EQ(data.GetBushoDataItem(99), nullptr);
}

TEST(MasterData, AMissingOrUndecodableResourceNamesItselfAndTheCause) {
  // `plain` is encrypted by the reader like a good resource, while `rawCipher` is handed to Load
  // as it stands. With both empty the resource is missing.
  struct Case {
    std::string resource;
    std::string plain;  // empty: leave the resource out
    std::string rawCipher;
    const char* cause;
  };
  // The causes follow the stages a resource passes: present, Base64, decryption, JSON, the "Items"
  // array, then each member's type. Record numbers count from 0, so in {"Id":1},{"Id":"two"} the
  // bad record is Items[1].
  const Case cases[] = {
      {"Jsons/ShiroData0", "", "", "missing"},
      {"Jsons/BushoData0", "", "", "missing"},
      {"Jsons/AttackPlanData0", "", "not base64 at all", "not Base64"},
      {"Jsons/ItemData", "", Crypt::Encrypt("{}", {std::string(32, 'x'), std::string(16, 'y')}),
       "does not decrypt"},
      {"Jsons/HelpData", "{\"Items\":[", "", "not JSON"},
      {"Jsons/HelpData", "[]", "", "\"Items\" array"},
      {"Jsons/ShiroData0", R"({"Items":{"Id":1}})", "", "\"Items\" array"},
      {"Jsons/BushoData0", R"({"Items":[{"Id":1},{"Id":"two"}]})", "",
       "Items[1]: member \"Id\" is not an integer"},
      {"Jsons/ShiroData0", R"({"Items":[{"Name":5}]})", "", "member \"Name\" is not a text"},
      {"Jsons/ShiroData0", R"({"Items":[{"PosX":"left"}]})", "", "member \"PosX\" is not a number"},
      {"Jsons/ItemData", R"({"Items":[{"Params":[1,2.5]}]})", "",
       "member \"Params\" is not an array of integers"},
      {"Jsons/ItemData", R"({"Items":[7]})", "", "not a JSON object"},
      {"Jsons/ShiroData0", R"({"Items":[{"Words":["a",1]}]})", "", "member \"Words\""},
  };
  // Each case spoils one resource of a fresh good set, so the error can only come from that one.
  for (const auto& c : cases) {
    auto resources = GoodResources();
    resources.erase(c.resource);
    if (!c.plain.empty()) resources[c.resource] = c.plain;
    auto read = Reader(resources);
    // `inner` is a copy of the reader taken before the assignment. Calling `read` itself from the
    // new lambda would recurse without end.
    if (!c.rawCipher.empty())
      read = [&, inner = read](std::string_view name) -> std::optional<std::string> {
        return name == c.resource ? std::optional<std::string>(c.rawCipher) : inner(name);
      };
    MasterData data;
    std::string error;
    EXPECT_FALSE(data.Load(read, kKey, error)) << c.resource << " " << c.cause;
    // rfind with position 0 matches only at the start, so the message has to begin with the
    // resource's name.
    EXPECT_EQ(error.rfind(c.resource + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
  }
}

// The second load lacks only the help pages; the other four resources are still good. The castles
// and all four help pages must nevertheless be there afterwards.
TEST(MasterData, AFailedLoadKeepsTheTablesOfThePreviousLoad) {
  MasterData data;
  std::string error;
  ASSERT_TRUE(data.Load(Reader(GoodResources()), kKey, error));
  auto broken = GoodResources();
  broken.erase("Jsons/HelpData");
  EXPECT_FALSE(data.Load(Reader(broken), kKey, error));
  EXPECT_NE(data.GetShiroDataItem(11), nullptr);
  EXPECT_EQ(data.helpData().Items.size(), 4u);
}

TEST(MasterData, DuplicateWarlordsAreLoggedAndTheFirstIsFound) {
  auto resources = GoodResources();
  // Id 1 comes twice under different names, and the name 甲 乙 comes back under Id 3, so each kind
  // of duplicate occurs once.
  resources["Jsons/BushoData0"] =
      R"({"Items":[{"Id":1,"Name":"甲 乙","Rank":1},{"Id":1,"Name":"丙 丁","Rank":2},
                                     {"Id":3,"Name":"甲 乙"}]})";
  // Must exist before Load, which writes the messages.
  eng::LogCapture log;
  MasterData data;
  std::string error;
  ASSERT_TRUE(data.Load(Reader(resources), kKey, error));
  EXPECT_TRUE(log.Contains(eng::Log::Level::Error, "bushoId dup 1"));
  EXPECT_TRUE(log.Contains(eng::Log::Level::Error, "bushoName dup 甲 乙 Id=3"));
  EXPECT_EQ(data.GetNbBusho(), 3);  // nothing removed
  // Rank tells the two records with Id 1 apart: 1 belongs to the first, 2 to the second.
  EXPECT_EQ(data.GetBushoDataItem(1)->Rank, 1);
}

TEST(MasterData, TechniqueDiceAreDrawnAtLoadReplacingTheFile) {
  MasterData data;
  std::string error;
  ASSERT_TRUE(data.Load(Reader(GoodResources()), kKey, error));
  const auto* plan = data.GetAttackPlanDataItem(110);
  ASSERT_EQ(plan->DiceNums.size(), 3u);  // the zeros of the file are gone
  // Both bounds are inclusive. A 0 left over from the file would fail here.
  for (int n : plan->DiceNums) EXPECT_THAT(n, ::testing::AllOf(::testing::Ge(3), ::testing::Le(6)));
  EXPECT_EQ(data.GetAttackPlanDataItem(300)->DiceNums.size(), 2u);
}

// A tutorial's pages are those of the same hundred: 100 and 150 both give 100, 101 and 150, while
// 200 starts the next group.
TEST(MasterData, HelpPagesByTutorialAndByCategory) {
  MasterData data;
  std::string error;
  ASSERT_TRUE(data.Load(Reader(GoodResources()), kKey, error));
  auto ids = [](const std::vector<const HelpDataItem*>& pages) {
    std::vector<int> out;
    for (const auto* p : pages) out.push_back(p->Id);
    return out;
  };
  EXPECT_THAT(ids(data.GetHelpDataItemsByTutorialId(100)), ::testing::ElementsAre(100, 101, 150));
  EXPECT_EQ(ids(data.GetHelpDataItemsByTutorialId(150)), ids(data.GetHelpDataItemsByTutorialId(100)));
  EXPECT_THAT(ids(data.GetHelpDataItemsByTutorialId(200)), ::testing::ElementsAre(200));
  // Page 101 has Params [1] and appears only once the flag is true. No Params (page 100) and [0]
  // (page 200) both mean shown from the start.
  EXPECT_THAT(ids(data.GetHelpDataItemsByHelpCategory(1, false)), ::testing::ElementsAre(100, 200));
  EXPECT_THAT(ids(data.GetHelpDataItemsByHelpCategory(1, true)), ::testing::ElementsAre(100, 101, 200));
  EXPECT_TRUE(data.GetHelpDataItemsByHelpCategory(9, true).empty());
}

TEST(MasterData, ATechniqueAskingForMoreDiceThanAnyoneThrowsIsCutAndLogged) {
  auto resources = GoodResources();
  // 2000000000 still fits a 32-bit int, so it passes the type check and reaches the limit on dice.
  // Uncut, it would ask for that many numbers in memory.
  resources["Jsons/AttackPlanData0"] = R"({"Items":[{"Id":100,"NbDice":2000000000},{"Id":101,"NbDice":-3}]})";
  eng::LogCapture log;
  MasterData data;
  std::string error;
  ASSERT_TRUE(data.Load(Reader(resources), kKey, error));
  EXPECT_EQ(data.GetAttackPlanDataItem(100)->DiceNums.size(),
            static_cast<size_t>(AttackPlanDataItem::kMaxDice));
  // A negative count gives no dice and does not fail the load.
  EXPECT_TRUE(data.GetAttackPlanDataItem(101)->DiceNums.empty());
  EXPECT_TRUE(log.Contains(eng::Log::Level::Error, "technique 100 has NbDice 2000000000"));
}
