// Cost of wrapping Japanese text: the terms of use (about 3,000 characters) and
// every help page at the width of their boxes, broken between phrases (the game's
// mode) against the kinsoku rules alone. Widths are a fixed advance per character,
// so only the breaking is measured, not the fonts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/LineBreaker.h"
#include "engine/render/PhraseModel.h"
#include "engine/render/Utf8.h"

namespace {

using eng::LineBreaker;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

const std::u32string& TermsText() {
  static const std::u32string text =
      eng::Utf8::Decode(ReadFile(std::filesystem::path(TOMOKAZE_SOURCE_DIR) / "assets" / "kiyaku.txt"));
  return text;
}

const std::vector<std::u32string>& HelpPages() {
  static const std::vector<std::u32string> pages = [] {
    std::vector<std::u32string> out;
    const auto help = nlohmann::json::parse(
        ReadFile(std::filesystem::path(TOMOKAZE_SOURCE_DIR) / "content" / "HelpData.json"));
    for (const auto& page : help.at("Items"))
      out.push_back(eng::Utf8::Decode(page.at("Description").get<std::string>()));
    return out;
  }();
  return pages;
}

// 28-unit characters in a 560-unit box: 20 wide characters a line.
size_t Break(const std::u32string& text, LineBreaker::Mode mode) {
  const auto advance = [&text](size_t i) { return LineBreaker::IsWide(text[i]) ? 28.0f : 15.0f; };
  return LineBreaker::Break(text, advance, 560, mode).size();
}

void BM_TermsOfUse(benchmark::State& state, LineBreaker::Mode mode) {
  eng::PhraseModel::Japanese();  // read once, as the first text of the game does
  for (auto _ : state) benchmark::DoNotOptimize(Break(TermsText(), mode));
  state.counters["chars"] = static_cast<double>(TermsText().size());
}

void BM_HelpPages(benchmark::State& state, LineBreaker::Mode mode) {
  eng::PhraseModel::Japanese();
  for (auto _ : state)
    for (const std::u32string& page : HelpPages()) benchmark::DoNotOptimize(Break(page, mode));
  state.counters["pages"] = static_cast<double>(HelpPages().size());
}

void BM_ReadPhraseModel(benchmark::State& state) {
  const std::string json =
      ReadFile(std::filesystem::path(TOMOKAZE_SOURCE_DIR) / "third_party" / "budoux" / "ja.json");
  for (auto _ : state) benchmark::DoNotOptimize(eng::PhraseModel::FromJson(json).Empty());
}

}  // namespace

BENCHMARK_CAPTURE(BM_TermsOfUse, phrases, LineBreaker::Mode::Phrases)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TermsOfUse, kinsoku_only, LineBreaker::Mode::Japanese)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HelpPages, phrases, LineBreaker::Mode::Phrases)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HelpPages, kinsoku_only, LineBreaker::Mode::Japanese)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPhraseModel)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
