#pragma once
// A share sheet that keeps the texts it was handed, for the screens' share buttons.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ShareSheet.h"

class RecordingShareSheet final : public eng::ShareSheet {
 public:
  static inline std::vector<std::string> texts;

  static void Install() {
    texts.clear();
    eng::ShareSheet::Install(std::make_unique<RecordingShareSheet>());
  }
  static void Uninstall() { eng::ShareSheet::Install(nullptr); }

  Result Share(const std::string& text, const std::string&, const std::filesystem::path&) override {
    texts.push_back(text);
    return {.ok = true, .where = {}, .error = {}};
  }
};
