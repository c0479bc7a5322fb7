// What the browser test asks the running game: where a node is on the page, so
// that it can touch it there with a real (synthetic) touch, whether a touch
// there would reach it, and what it says. Reading only: the taps themselves go
// through the browser, the canvas and SDL like a player's.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/App.h"
#include "app/GameWindow.h"
#include "app/web/BrowserLoop.h"
#include "engine/input/HitTester.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessDriver.h"

namespace {

// A finger reaches the node as the headless driver's Tap has it: the node or
// something inside it takes the tap, or an ancestor of a node that takes none itself.
bool Reaches(const eng::Node& hit, const eng::Node& node) {
  if (&hit == &node || node.IsAncestorOf(hit)) return true;
  return !eng::HitTester::IsTapTarget(node) && hit.IsAncestorOf(node);
}

nlohmann::json Probe(App& app, const std::string& path) {
  eng::HeadlessDriver reader(app);
  const eng::Node* pressed = eng::InputDispatcher::Instance().PressedHit();
  nlohmann::json out{{"found", false},
                     {"inputEnabled", eng::InputDispatcher::Instance().IsEnabled()},
                     {"pressed", pressed ? pressed->Path() : ""}};  // what a finger held down now touched
  const eng::Node* node = reader.Find(path);
  if (!node) return out;
  const eng::Vec2 centre = node->Rect().WorldRect().Center();
  const eng::Node* hit = eng::InputDispatcher::HitTest(centre);
  out["found"] = true;
  out["active"] = node->ActiveInHierarchy();
  out["visible"] = eng::HeadlessDriver::IsVisible(*node);
  out["tappable"] = hit && Reaches(*hit, *node);
  out["hit"] = hit ? hit->Path() : "";  // what a finger there would touch
  if (auto text = reader.ReadText(path)) out["text"] = *text;
  if (const auto* image = node->Get<eng::Image>()) out["sprite"] = image->sprite;
  if (GameWindow* window = app.Window()) {
    const eng::Vec2 onPage = window->ToWindow(centre);
    out["x"] = onPage.x;
    out["y"] = onPage.y;
  }
  return out;
}

// The paths of the active nodes matching a Scene::Find pattern, in tree order.
void CollectMatches(const eng::Node& node, const std::string& pattern, nlohmann::json& paths) {
  for (const auto& child : node.Children()) {
    if (!child->ActiveSelf() || child->IsPendingDestroy()) continue;
    const std::string path = child->Path();
    if (eng::Scene::PathMatches(pattern, path)) paths.push_back(path);
    CollectMatches(*child, pattern, paths);
  }
}

}  // namespace

// ["path", ...]: every active node that a Scene::Find pattern matches (the go
// buttons of a roster, whichever warlords it holds).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tomokaze_find_all(const char* pattern) {
  static std::string text;
  nlohmann::json paths = nlohmann::json::array();
  if (BrowserApp()) CollectMatches(eng::Scene::Current().Root(), pattern, paths);
  text = paths.dump();
  return text.c_str();
}

// {"found":..,"active":..,"visible":..,"tappable":..,"hit":..,"x":..,"y":..,"text":..,"sprite":..} for
// the node at `path` (a Scene::Find path); x and y are CSS pixels in the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tomokaze_probe(const char* path) {
  static std::string text;
  App* app = BrowserApp();
  text = app ? Probe(*app, path).dump() : std::string("{\"found\":false}");
  return text.c_str();
}

// {"x":..,"y":..}: where the canvas point (canvas units, y up) is on the page, in
// CSS pixels of the canvas element; for taps that aim at no node, such as a
// window's dimmed backdrop.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tomokaze_point(double x, double y) {
  static std::string text;
  App* app = BrowserApp();
  GameWindow* window = app ? app->Window() : nullptr;
  if (!window) return "{}";
  const eng::Vec2 onPage = window->ToWindow({static_cast<float>(x), static_cast<float>(y)});
  text = nlohmann::json{{"x", onPage.x}, {"y", onPage.y}}.dump();
  return text.c_str();
}
