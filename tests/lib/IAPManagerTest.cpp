// The store wrapper's requests over the local store, timed on the real clock: the
// 8-s start time-out, the 15-s restore wait, and a purchase the game could not
// grant staying with the store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Settings.h"
#include "engine/platform/LocalStore.h"
#include "lib/IAPManager.h"
#include "support/TestWorld.h"

namespace {

using eng::testing::RunFrames;

// A game of one product that can be told to refuse a delivery.
class OneProductStore : public IAPManager {
 public:
  std::vector<std::string> GetNonConsumableProductList() const override { return {"p1"}; }
  // The delivery is recorded before the answer is given, so granted lists refused deliveries as
  // well. Returning false tells the store that the product was not handed over.
  bool OnProcessPurchase(const std::string& productName) override {
    granted.push_back(productName);
    return grants;
  }
  std::vector<std::string> granted;
  bool grants = true;
};

// Collects what the callbacks report. They capture this object's address, so it must stay in place
// while a request is open; assigning {} empties the lists but keeps the address valid.
struct Calls {
  std::vector<bool> results;
  std::vector<int> reasons;
  IAPManager::InitCallback Init() {
    return [this](bool ok) { results.push_back(ok); };
  }
  IAPManager::PurchaseCallback Purchase() {
    return [this](bool ok, int reason) {
      results.push_back(ok);
      reasons.push_back(reason);
    };
  }
};

// Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so a product such as
// 173.999 is not cut down to 173.
void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

class IAPManagerTest : public testing::Test {
 protected:
  // Sets how long the local store takes to answer; it stays in force until it is set again.
  void Answer(double seconds) { eng::Settings::SetOverride("store_answer_seconds", std::to_string(seconds)); }
  // Brings the store up and then forgets the start's own result, so a test sees only the answers
  // to its later requests. The answer time is left at 0.1 s.
  void StartStore() {
    Answer(0.1);
    store.DoInit(calls.Init());
    RunSeconds(0.5);
    calls = {};
  }
  // Declared first, so the world is built before the store that runs in it and destroyed after it.
  TestWorld world = TestWorld::Builder().Build();
  OneProductStore store;
  Calls calls;
};

TEST_F(IAPManagerTest, AStartAnsweredAfterThreeSecondsSucceedsOnceAndTheTimeOutNeverFires) {
  Answer(3);
  store.DoInit(calls.Init());
  // Checks at 2.9 s and 3.2 s bracket the answer at 3 s. The later run to 11.2 s passes the 8-s
  // limit, where a time-out still armed would add a second result.
  RunSeconds(2.9);
  EXPECT_TRUE(calls.results.empty());
  RunSeconds(0.3);
  EXPECT_EQ(calls.results, std::vector<bool>{true});
  RunSeconds(8);
  EXPECT_EQ(calls.results, std::vector<bool>{true});
  EXPECT_EQ(store.GetPriceString("p1"), "¥360");
  // A product the store does not know gets the same placeholder as one asked for before the start.
  EXPECT_EQ(store.GetPriceString("unknown"), "???");
}

TEST_F(IAPManagerTest, NoAnswerWithinEightSecondsFailsAndALateAnswerOnlyStartsTheStore) {
  Answer(10);
  store.DoInit(calls.Init());
  // The steps end at 7.9 s, 8.1 s and 10.3 s: before the limit, just after it, and after the
  // store's late answer at 10 s.
  RunSeconds(7.9);
  EXPECT_TRUE(calls.results.empty());
  RunSeconds(0.2);
  EXPECT_EQ(calls.results, std::vector<bool>{false});
  EXPECT_FALSE(store.IsInitialized());
  RunSeconds(2.2);
  EXPECT_TRUE(store.IsInitialized()) << "a later purchase works";
  EXPECT_EQ(calls.results, std::vector<bool>{false}) << "but nobody is called again";
}

TEST_F(IAPManagerTest, RequestsWithoutAStartedStoreFailAtOnce) {
  store.DoPurchase("p1", calls.Purchase());
  store.DoRestore(calls.Purchase());
  // No frame has run, so both callbacks were called from within the requests.
  EXPECT_EQ(calls.results, (std::vector<bool>{false, false}));
  EXPECT_EQ(calls.reasons, (std::vector<int>{7, 7}));
  EXPECT_EQ(store.GetPriceString("p1"), "???");
}

TEST_F(IAPManagerTest, ARestoreDeliveringAfterTwoSecondsSucceedsAndEndsTheWait) {
  // Written before the start, so the store finds an earlier purchase that it can restore.
  eng::LocalStore::WriteLedger({{"p1"}, {}});
  StartStore();
  // Has to follow StartStore, which sets the answer time to 0.1 s. The checks then fall at 1.5 s
  // and 2.5 s, on either side of the answer.
  Answer(2);
  store.DoRestore(calls.Purchase());
  RunSeconds(1.5);
  EXPECT_TRUE(calls.results.empty());
  RunSeconds(1);
  EXPECT_EQ(calls.results, std::vector<bool>{true});
  EXPECT_EQ(store.granted, std::vector<std::string>{"p1"});
  RunSeconds(16);
  EXPECT_EQ(calls.results, std::vector<bool>{true}) << "the 15-s wait was cancelled";
}

TEST_F(IAPManagerTest, ARestoreWithNothingDeliveredFailsAfterFifteenSeconds) {
  StartStore();
  store.DoRestore(calls.Purchase());
  // The store holds nothing to deliver, so only the wait can end the request: still silent at 14.8
  // s, failed at 15.3 s.
  RunSeconds(14.8);
  EXPECT_TRUE(calls.results.empty());
  RunSeconds(0.5);
  EXPECT_EQ(calls.results, std::vector<bool>{false});
  EXPECT_EQ(calls.reasons, std::vector<int>{7});
}

TEST_F(IAPManagerTest, APurchaseTheGameCouldNotGrantStaysPendingAndComesAgain) {
  StartStore();
  store.grants = false;
  store.DoPurchase("p1", calls.Purchase());
  RunSeconds(0.5);
  EXPECT_EQ(calls.results, std::vector<bool>{false});
  EXPECT_EQ(eng::LocalStore::ReadLedger().pending.count("p1"), 1u);

  store.grants = true;
  // Starting again makes the store deliver what is still pending. The game accepts it this time,
  // which empties the pending list; granted shows p1 twice because the refused attempt was
  // recorded too.
  store.DoInit(calls.Init());
  RunSeconds(0.5);
  EXPECT_EQ(store.granted, (std::vector<std::string>{"p1", "p1"}));
  EXPECT_TRUE(eng::LocalStore::ReadLedger().pending.empty());
}

TEST_F(IAPManagerTest, CancelAndDeclineReportTheStoresReasons) {
  StartStore();
  for (const auto& [answer, reason] : {std::pair{"cancel", 4}, std::pair{"decline", 5}}) {
    eng::Settings::SetOverride("store_purchase", answer);
    store.DoPurchase("p1", calls.Purchase());
    RunSeconds(0.5);
    // Reasons pile up over both passes, so only the last one belongs to this purchase.
    EXPECT_EQ(calls.reasons.back(), reason) << answer;
  }
  // Neither answer reaches OnProcessPurchase, and nothing is written to the ledger as owned.
  EXPECT_TRUE(store.granted.empty());
  EXPECT_TRUE(eng::LocalStore::ReadLedger().owned.empty());
}

// A ledger that is not one (a damaged file) is read as empty and written anew.
TEST_F(IAPManagerTest, ADamagedLedgerIsReadAsEmptyAndReplaced) {
  TestWorld::WriteFile(eng::LocalStore::LedgerPath(), "{not json");
  // Reading the damaged file gives an empty ledger and no failure, so the start and the purchase
  // below go on as for a new player.
  EXPECT_TRUE(eng::LocalStore::ReadLedger().owned.empty());
  StartStore();
  store.DoPurchase("p1", calls.Purchase());
  RunSeconds(0.5);
  EXPECT_EQ(calls.results, std::vector<bool>{true});
  EXPECT_EQ(eng::LocalStore::ReadLedger().owned.count("p1"), 1u);
}

}  // namespace
