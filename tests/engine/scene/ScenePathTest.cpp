/*
 * Checks the search for nodes by slash-separated patterns, in which * matches inside one name and
 * ** spans levels. The scene tests run Find on a small tree that repeats the names startButton and
 * button, so the search order decides the answer. The PathPattern tests then try the name and path
 * matching on plain strings, without a scene.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/PathPattern.h"

namespace eng::testing {
namespace {

class ScenePathTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Node& root = TheScene().Root();
    Node* game = root.CreateChild("GameCanvas");
    Node* title = game->CreateChild("TitlePanel");
    title->CreateChild("startButton");
    Node* shiro1 = title->CreateChild("Shiro_1");
    shiro1->CreateChild("button");
    // Only the parent is switched off, so the button below it is inactive through its ancestor.
    shiro1->SetActive(false);
    Node* map = game->CreateChild("MapPanel");
    // CreateChild returns the new child, so each call in a chain goes one level deeper.
    map->CreateChild("Shiro_2")->CreateChild("button");
    map->CreateChild("Layer")->CreateChild("Shiro_3")->CreateChild("button");
    root.CreateChild("DebugCanvas")->CreateChild("startButton");
    TheScene().PersistentRoot().CreateChild("Manager")->CreateChild("startButton");
  }
};

TEST_F(ScenePathTest, FirstMatchInDrawOrderWins) {
  struct Case {
    const char* pattern;
    const char* found;  // its path, or "" for none
  };
  const Case cases[] = {
      {"GameCanvas/TitlePanel/startButton", "GameCanvas/TitlePanel/startButton"},
      {"GameCanvas/*Panel/startButton", "GameCanvas/TitlePanel/startButton"},
      {"GameCanvas/Map*/Shiro_2/button", "GameCanvas/MapPanel/Shiro_2/button"},
      {"**/Shiro_*/button", "GameCanvas/TitlePanel/Shiro_1/button"},  // inactive nodes count
      {"**/startButton", "GameCanvas/TitlePanel/startButton"},        // deep but drawn first
      {"*/startButton", "DebugCanvas/startButton"},
      {"GameCanvas/**/button", "GameCanvas/TitlePanel/Shiro_1/button"},
      {"**/Layer/**/button", "GameCanvas/MapPanel/Layer/Shiro_3/button"},
      {"GameCanvas/TitlePanel/startButton/**", "GameCanvas/TitlePanel/startButton"},
      {"GameCanvas/**/**/Shiro_3", "GameCanvas/MapPanel/Layer/Shiro_3"},
      {"**", "Canvas"},  // the fixture's own canvas comes first
      {"/GameCanvas//TitlePanel/", "GameCanvas/TitlePanel"},
      {"Manager/startButton", "Manager/startButton"},  // the persistent root comes after
      {"MapPanel/Shiro_2", ""},                        // paths start at a root's child
      {"GameCanvas/Nope/**", ""},
      {"GameCanvas/TitlePanel/startButton/x", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    // A miss becomes an empty string so that it can be compared with the "" cases. Paths leave out
    // the root and begin with its child.
    const Node* n = TheScene().Find(c.pattern);
    EXPECT_EQ(n ? n->Path() : std::string(), c.found) << c.pattern;
  }
}

TEST_F(ScenePathTest, NodesOnTheirWayOutAreNotFound) {
  // No frame runs after Destroy, so Find has to pass over the node and everything below it from
  // this moment on.
  TheScene().Find("GameCanvas/TitlePanel")->Destroy();
  EXPECT_EQ(TheScene().Find("**/startButton")->Path(), "DebugCanvas/startButton");
  EXPECT_EQ(TheScene().Find("GameCanvas/TitlePanel/startButton"), nullptr);
}

// A glob must cover the whole name and respects case, and a star may match nothing. In "a*b*c" on
// "aXXbYc" the stars take "XX" and "Y"; "a*a" fails on "a" because one letter cannot serve as both
// ends.
TEST(PathPatternTest, SegmentsMatchWithStars) {
  struct Case {
    const char* glob;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"startButton", "startButton", true},
      {"startButton", "startbutton", false},
      {"*Panel", "TitlePanel", true},
      {"*Panel", "TitlePanels", false},
      {"Shiro_*", "Shiro_", true},
      {"Shiro_*", "Shiro", false},
      {"a*b*c", "aXXbYc", true},
      {"a*b*c", "abc", true},
      {"a*b*c", "acb", false},
      {"*", "", true},
      {"**", "anything", true},
      {"a*a", "aaa", true},
      {"a*a", "a", false},
      {"", "x", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PathPattern::GlobMatch(c.glob, c.name), c.matches) << c.glob << " ~ " << c.name;
}

TEST(PathPatternTest, DeepWildcardsSpanLevels) {
  struct Case {
    const char* pattern;
    const char* path;
    bool matches;
  };
  const Case cases[] = {
      {"a/**/d", "a/d", true}, {"a/**/d", "a/b/c/d", true}, {"a/**/d", "a/b/c/e", false},
      {"**/c", "a/b/c", true}, {"**/c", "c", true},         {"a/*", "a/b/c", false},
      {"a/**", "a/b/c", true}, {"**/b/**", "a/b/c", true},  {"**/x/**", "a/b/c", false},
      {"a/b", "a/b", true},    {"a/b", "a", false},         {"*/*/*", "a/b/c", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Scene::PathMatches(c.pattern, c.path), c.matches) << c.pattern << " ~ " << c.path;
}

}  // namespace
}  // namespace eng::testing
