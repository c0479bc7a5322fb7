#pragma once
// The platform's share sheet: hands a text, a link and a picture to the apps the
// player picks from. The call returns at once.
//
// This run's sheet is ShareSheet::Current(): on a desktop and in tests the folder
// stand-in, which writes what would be shared into "share/" of the data folder
// (share.txt: the text, then the link on a line of its own; image.png: the
// picture), replacing the last share, and says where.
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class ShareSheet {
 public:
  struct Result {
    bool ok = false;
    std::string where;  // where the share went, when the player should be told (desktop)
    std::string error;  // why it failed
  };

  virtual ~ShareSheet() = default;
  virtual Result Share(const std::string& text, const std::string& url,
                       const std::filesystem::path& image) = 0;

  static ShareSheet& Current();
  // A platform's own sheet; null goes back to the folder stand-in.
  static void Install(std::unique_ptr<ShareSheet> sheet);
};

class FolderShareSheet final : public ShareSheet {
 public:
  static constexpr const char* kFolder = "share";
  static std::filesystem::path Folder();
  Result Share(const std::string& text, const std::string& url, const std::filesystem::path& image) override;
};

}  // namespace eng
