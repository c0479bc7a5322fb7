#pragma once
// The share sheet of a browser tab: the browser's own share sheet where it has one
// (phones: the Web Share API, with the picture), else the picture and the text as
// two downloads, which the game then names.
#include "engine/platform/ShareSheet.h"

class BrowserShareSheet final : public eng::ShareSheet {
 public:
  Result Share(const std::string& text, const std::string& url, const std::filesystem::path& image) override;
};
