// A recycling list of 300 warlord-like rows (frame, name, two texts, a button)
// scrolled from top to bottom and back for 10 s of game time through the full
// headless frame. The number of live rows must stay fixed once the list has been
// scrolled through; the frame time is set against the 60 fps budget (16.7 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <string>

#include "app/App.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Mask.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Text.h"
#include "engine/testing/HeadlessDriver.h"
#include "lib/NodeBinding.h"
#include "lib/TableViewController.h"

namespace {

constexpr int kRecords = 300;
constexpr double kSweepSeconds = 10;
constexpr double kBudgetMicros = 1e6 / 60;

class BenchCell : public TableViewCell<int> {
 public:
  // Looks the two texts up once, when the row is attached, so refilling a recycled row costs only
  // two SetText calls. Both pointers are null until this has run, so it must come before the first
  // UpdateContent.
  void Bind() {
    NodeBinding binding(GetNode(), "bench row");
    nameText = binding.Get<eng::Text>("nameText");
    rankText = binding.Get<eng::Text>("rankText");
  }
  void UpdateContent(const int& record) override {
    nameText->SetText("武将 " + std::to_string(record));
    // The remainder keeps the rank between 1 and 5: record 7 gives 7 % 5 + 1 = 3, record 299 gives
    // 5.
    rankText->SetText(std::to_string(record % 5 + 1) + "★");
  }
  eng::Text* nameText = nullptr;
  eng::Text* rankText = nullptr;
};

class BenchList : public TableViewController<int> {
 protected:
  // Must match the height of the template row in BuildList, which is also 96.
  float CellHeightAtIndex(int) override { return 96; }
  TableViewCellBase* AttachCell(eng::Node& node) override {
    auto* cell = node.AddComponent<BenchCell>();
    cell->Bind();
    return cell;
  }
};

// With equal anchors size is the node's own size. With anchors spread from 0 to 1 it is added to
// the parent's width, so -16 makes the row 16 units narrower than the content.
eng::Node* Child(eng::Node& parent, const char* name, eng::Vec2 anchorMin, eng::Vec2 anchorMax,
                 eng::Vec2 size) {
  eng::Node* node = parent.CreateChild(name);
  node->Rect().anchorMin = anchorMin;
  node->Rect().anchorMax = anchorMax;
  node->Rect().pivot = {0.5f, 1};
  node->Rect().sizeDelta = size;
  return node;
}

// Builds the template row before the list component that is pointed at it, and fills tableData
// before UpdateContents, which is the step that lays the list out from both.
BenchList* BuildList(eng::Node& canvas) {
  eng::Node* listNode = canvas.CreateChild("list");
  listNode->Rect().SetSize({660, 1000});
  listNode->AddComponent<eng::Image>();
  listNode->AddComponent<eng::Mask>();
  listNode->AddComponent<eng::ScrollView>()->viewportName = "";
  eng::Node* content = Child(*listNode, "Content", {0, 1}, {1, 1}, {0, 0});
  eng::Node* row = Child(*content, "cell", {0, 1}, {1, 1}, {-16, 96});
  row->AddComponent<eng::Image>();
  Child(*row, "nameText", {0, 0.5f}, {0, 0.5f}, {300, 60})->AddComponent<eng::Text>();
  Child(*row, "rankText", {1, 0.5f}, {1, 0.5f}, {120, 60})->AddComponent<eng::Text>();
  eng::Node* button = Child(*row, "callButton", {1, 0.5f}, {1, 0.5f}, {120, 72});
  button->AddComponent<eng::Image>();
  button->AddComponent<eng::Button>();
  Child(*button, "label", {0, 0}, {1, 1}, {0, 0})->AddComponent<eng::Text>()->text = "出陣";
  auto* list = listNode->AddComponent<BenchList>();
  list->cellBase = row;
  list->padding = {0, 0, 10, 10};
  list->visibleRectPadding = {0, 0, 100, 100};
  list->tableData.resize(kRecords);
  // Record i holds the value i, 0 to 299, so the text of a row tells which record it shows.
  std::iota(list->tableData.begin(), list->tableData.end(), 0);
  list->UpdateContents();
  return list;
}

// One iteration: 10 s of game time, the list swept top to bottom and back.
void BM_ScrollList300Rows(benchmark::State& state) {
  App app(App::Mode::Headless);
  std::string error;
  if (!app.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::HeadlessDriver driver(app);
  eng::Node* canvas = eng::Scene::Current().Root().CreateChild("BenchCanvas");
  canvas->Rect().StretchToParent();
  BenchList* list = BuildList(*canvas);
  auto* scroll = list->GetNode().Get<eng::ScrollView>();
  const int frames = static_cast<int>(kSweepSeconds / eng::HeadlessDriver::kStep);

  // Adds to the caller's figures and never clears them, so they can run over several sweeps and
  // must be reset by hand in between. Only RunFrame is timed; setting the scroll position and
  // reading the cell count stay outside the clock.
  auto sweep = [&](double* worstMicros, double* totalMicros, size_t* fewest, size_t* most) {
    for (int f = 0; f < frames; ++f) {
      // Normalised position 1 (top) down to 0 (bottom) and back up to 1.
      const double phase = static_cast<double>(f) / frames;
      // The first frame gives |0 - 1| = 1, a quarter of the way gives 0.5, halfway gives 0. The
      // last frame stops just short of 1, and the next sweep begins exactly there.
      scroll->SetNormalizedPosition({0, static_cast<float>(std::abs(2 * phase - 1))});
      const auto start = std::chrono::steady_clock::now();
      driver.RunFrame();
      const double micros =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      *worstMicros = std::max(*worstMicros, micros);
      *totalMicros += micros;
      *fewest = std::min(*fewest, list->Cells().size());
      *most = std::max(*most, list->Cells().size());
    }
  };
  double worst = 0, total = 0;
  // The extreme start values make the first frame's count replace both.
  size_t fewest = SIZE_MAX, most = 0;
  sweep(&worst, &total, &fewest, &most);  // the largest band the list needs
  const size_t rows = list->Cells().size();

  // Drops the figures of the warm-up sweep, so the cost of making the rows for the first time does
  // not weigh on the mean or the worst frame.
  worst = 0;
  total = 0;
  fewest = SIZE_MAX;
  most = 0;
  long sweeps = 0;
  for (auto _ : state) {
    sweep(&worst, &total, &fewest, &most);
    ++sweeps;
  }
  // Both ends are compared, so a single frame with one row more or one row fewer than after the
  // warm-up is enough to report the error.
  if (fewest != rows || most != rows) state.SkipWithError("the number of live rows changed while scrolling");
  state.counters["live_rows"] = static_cast<double>(rows);
  state.counters["frame_us_mean"] = total / (static_cast<double>(sweeps) * frames);
  state.counters["frame_us_max"] = worst;
  state.counters["budget_us"] = kBudgetMicros;
  // Judged by the slowest frame of all measured sweeps, not by the mean. It is only a reported
  // counter: 0 does not fail the run.
  state.counters["within_budget"] = worst <= kBudgetMicros ? 1 : 0;
}
BENCHMARK(BM_ScrollList300Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
