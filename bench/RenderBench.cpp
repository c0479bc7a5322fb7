// Drawing cost of a busy screen: about 60 nodes, 15 texts and two full-screen
// translucent layers at 750 x 1334.
//   - the window's GL renderer on SDL's offscreen video driver (Mesa llvmpipe here),
//     against an empty frame (clear + present) as the floor; aim p99 < 6 ms;
//   - the two full-screen translucent layers alone: llvmpipe's filling floor for that screen;
//   - the same screen's screenshot with the software renderer.
// Each GL frame ends by reading one pixel back, so the time covers the drawing
// itself, not just queueing it. Reported as median and p99 per frame.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenshotRenderer.h"
#include "engine/scene/Image.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Text.h"

namespace {

using namespace eng;

// Sprites of the bench screen, written to a temporary assets folder.
class BenchAssets {
 public:
  BenchAssets() {
    dir_ = std::filesystem::temp_directory_path() / ("tomokaze-render-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "Sprites");
    WritePng("frame", 48, 48, 0xFFE8D8B0, 0xFF6A4A2A);
    WritePng("card", 32, 32, 0xFFFFFFFF, 0xFF303030);
    std::ofstream(dir_ / "Sprites" / "crest.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
        << R"(<circle cx="32" cy="32" r="30" fill="#b03020"/><rect x="22" y="12" width="20" height="40" )"
        << R"(fill="#f0e0c0"/></svg>)";
    Paths::SetAssetsDir(dir_);
  }
  ~BenchAssets() {
    Paths::SetAssetsDir({});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  // A square with a darker 8-pixel frame: a nine-slice sprite.
  void WritePng(const std::string& name, int w, int h, Uint32 fill, Uint32 edge) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, edge);
    SDL_Rect inner{8, 8, w - 16, h - 16};
    SDL_FillRect(s, &inner, fill);
    IMG_SavePNG(s, (dir_ / "Sprites" / (name + ".png")).string().c_str());
    SDL_FreeSurface(s);
  }

  std::filesystem::path dir_;
};

Node* Box(Node& parent, const std::string& name, Rect r) {
  Node* n = parent.CreateChild(name);
  auto& rt = n->Rect();
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0, 0};
  const Rect p = parent.Rect().WorldRect();
  rt.anchoredPosition = {r.x - p.x, r.y - p.y};
  rt.sizeDelta = {r.width, r.height};
  return n;
}

Image* AddImage(Node& n, const std::string& sprite, Color color, Image::Type type = Image::Type::Simple) {
  auto* image = n.AddComponent<Image>();
  image->sprite = sprite;
  image->color = color;
  image->type = type;
  if (type == Image::Type::Sliced) image->sliceBorder = {8, 8, 8, 8};
  return image;
}

Text* AddText(Node& n, const std::string& s, float size, Color color, Text::Align align = Text::Align::Left) {
  auto* text = n.AddComponent<Text>();
  text->text = s;
  text->fontSize = size;
  text->color = color;
  text->alignment = align;
  return text;
}

// A map-like screen: background, header, 12 warlord cards (frame, crest, name,
// gauge), a dimming layer and a notice window over it, a second translucent layer.
void BuildBusyScreen() {
  Scene& scene = Scene::Current();
  scene.DestroyAll();
  Node* canvas = scene.Root().CreateChild("GameCanvas");
  canvas->Rect().StretchToParent();
  AddImage(*Box(*canvas, "background", {0, 0, 750, 1334}), "", {196, 214, 200, 255});
  Node* header = Box(*canvas, "header", {0, 1200, 750, 134});
  AddImage(*header, "frame", Color::White(), Image::Type::Sliced);
  AddText(*Box(*header, "title", {20, 1220, 500, 90}), "<color=#C80000>天下</color>統一まで 123日", 48,
          Color::Black());
  AddText(*Box(*header, "rice", {520, 1220, 210, 90}), "兵糧 1,250", 32, Color::Black(), Text::Align::Right);
  const char* names[] = {"織田 信長", "豊臣 秀吉", "徳川 家康", "武田 信玄", "上杉 謙信", "伊達 政宗",
                         "毛利 元就", "島津 義久", "真田 幸村", "北条 氏康", "今川 義元", "長宗我部 元親"};
  for (int i = 0; i < 12; ++i) {
    const float x = 20.0f + (i % 2) * 365, y = 1080.0f - (i / 2) * 150;
    Node* card = Box(*canvas, "card" + std::to_string(i), {x, y, 345, 130});
    AddImage(*card, "card", {255, 250, 240, 255}, Image::Type::Sliced);
    AddImage(*Box(*card, "crest", {x + 10, y + 25, 80, 80}), "crest", Color::White());
    if (i < 10) AddText(*Box(*card, "name", {x + 100, y + 60, 235, 50}), names[i], 30, Color::Black());
    auto* gauge = AddImage(*Box(*card, "gauge", {x + 100, y + 20, 230, 24}), "", {200, 40, 30, 255});
    gauge->type = Image::Type::Filled;
    gauge->fillAmount = 0.3f + 0.05f * i;
  }
  Node* dim = Box(*canvas, "dim", {0, 0, 750, 1334});
  AddImage(*dim, "", {0, 0, 0, 110});
  Node* window = Box(*canvas, "window", {60, 380, 630, 560});
  window->AddComponent<OpacityGroup>()->alpha = 0.95f;
  AddImage(*window, "frame", Color::White(), Image::Type::Sliced);
  AddText(*Box(*window, "heading", {90, 840, 570, 70}), "お知らせ", 40, Color::Black(), Text::Align::Center);
  AddText(*Box(*window, "body", {90, 460, 570, 360}),
          "新しい武将が仲間になりました。「城」を攻め落として、天下統一を目指しましょう。兵糧が尽きると敗北で"
          "す。",
          30, Color::Black(), Text::Align::TopLeft);
  Node* glow = Box(*canvas, "glow", {0, 0, 750, 1334});
  AddImage(*glow, "", {255, 240, 200, 60});
}

struct Samples {
  std::vector<double> ms;
  void Report(benchmark::State& state) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  }
};

// The game window's renderer on the offscreen driver, made once.
class GlTarget {
 public:
  static GlTarget& Get() {
    static GlTarget target;
    return target;
  }
  SDL_Renderer* Renderer() const { return renderer_; }
  bool Ready() const { return renderer_ != nullptr; }
  const char* Name() const { return name_.c_str(); }

  // Waits until the GPU (llvmpipe: its threads) has drawn everything queued.
  void Finish() {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }

 private:
  GlTarget() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    eng::Renderer::PrepareGlWindow();  // as the game window does
    window_ = SDL_CreateWindow("bench", 0, 0, 750, 1334, SDL_WINDOW_OPENGL);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) name_ = info.name;
  }
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string name_ = "none";
};

template <class Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
  Samples samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    samples.ms.push_back(took.count());
    state.SetIterationTime(took.count() / 1000);
  }
  samples.Report(state);
}

void BM_GlEmptyFrame(benchmark::State& state) {
  GlTarget& gl = GlTarget::Get();
  if (!gl.Ready()) return state.SkipWithError(SDL_GetError());
  state.SetLabel(gl.Name());
  TimeFrames(state, [&] {
    SDL_SetRenderDrawColor(gl.Renderer(), 0, 0, 0, 255);
    SDL_RenderClear(gl.Renderer());
    gl.Finish();
    SDL_RenderPresent(gl.Renderer());
  });
}
BENCHMARK(BM_GlEmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_GlBusyFrame(benchmark::State& state) {
  GlTarget& gl = GlTarget::Get();
  if (!gl.Ready()) return state.SkipWithError(SDL_GetError());
  state.SetLabel(gl.Name());
  BenchAssets assets;
  BuildBusyScreen();
  eng::Renderer renderer(gl.Renderer(), eng::Renderer::kGlPixelFormat);
  renderer.Draw(Scene::Current());  // textures and text pictures made once, as in the game
  TimeFrames(state, [&] {
    renderer.Draw(Scene::Current());
    gl.Finish();
    SDL_RenderPresent(gl.Renderer());
  });
  Scene::Current().DestroyAll();
}
BENCHMARK(BM_GlBusyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

// Only the dimming and glow layers of the busy screen: what filling them costs on
// its own, a floor no drawing order or batching gets under.
void BM_GlTranslucentLayersOnly(benchmark::State& state) {
  GlTarget& gl = GlTarget::Get();
  if (!gl.Ready()) return state.SkipWithError(SDL_GetError());
  state.SetLabel(gl.Name());
  Scene& scene = Scene::Current();
  scene.DestroyAll();
  Node* canvas = scene.Root().CreateChild("GameCanvas");
  canvas->Rect().StretchToParent();
  AddImage(*Box(*canvas, "dim", {0, 0, 750, 1334}), "", {0, 0, 0, 110});
  AddImage(*Box(*canvas, "glow", {0, 0, 750, 1334}), "", {255, 240, 200, 60});
  eng::Renderer renderer(gl.Renderer(), eng::Renderer::kGlPixelFormat);
  TimeFrames(state, [&] {
    renderer.Draw(scene);
    gl.Finish();
    SDL_RenderPresent(gl.Renderer());
  });
  scene.DestroyAll();
}
BENCHMARK(BM_GlTranslucentLayersOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_SoftwareScreenshot(benchmark::State& state) {
  BenchAssets assets;
  BuildBusyScreen();
  ScreenshotRenderer shooter;
  shooter.Capture(Scene::Current());
  TimeFrames(state, [&] { benchmark::DoNotOptimize(shooter.Capture(Scene::Current())); });
  Scene::Current().DestroyAll();
}
BENCHMARK(BM_SoftwareScreenshot)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

// Writing the PNG on top of drawing, as a screenshot command does.
void BM_SoftwareScreenshotToPng(benchmark::State& state) {
  BenchAssets assets;
  BuildBusyScreen();
  ScreenshotRenderer shooter;
  const auto file = std::filesystem::temp_directory_path() / "tomokaze-render-bench.png";
  TimeFrames(state, [&] { shooter.SavePng(Scene::Current(), file); });
  std::filesystem::remove(file);
  Scene::Current().DestroyAll();
}
BENCHMARK(BM_SoftwareScreenshotToPng)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

BENCHMARK_MAIN();
