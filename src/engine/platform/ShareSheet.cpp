/*
 * Keeps the process's one share sheet, falling back to a FolderShareSheet on first use when none
 * is installed. That sheet does its work synchronously, so the result it returns already tells
 * whether both files were written.
 */
#include "engine/platform/ShareSheet.h"

#include <system_error>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace eng {

namespace {
std::unique_ptr<ShareSheet>& Installed() {
  static std::unique_ptr<ShareSheet> sheet;
  return sheet;
}
}  // namespace

ShareSheet& ShareSheet::Current() {
  if (!Installed()) Installed() = std::make_unique<FolderShareSheet>();
  return *Installed();
}

void ShareSheet::Install(std::unique_ptr<ShareSheet> sheet) { Installed() = std::move(sheet); }

std::filesystem::path FolderShareSheet::Folder() { return Paths::DataDir() / kFolder; }

ShareSheet::Result FolderShareSheet::Share(const std::string& text, const std::string& url,
                                           const std::filesystem::path& image) {
  const auto folder = Folder();
  Result result;
  // Fills in and logs the error, then returns a copy of the result with ok still false.
  auto fail = [&result, &folder](const std::string& why) {
    result.error = folder.string() + ": " + why;
    Log::Error("share: " + result.error);
    return result;
  };
  if (!Paths::EnsureDir(folder)) return fail("the share folder cannot be made");
  // Read before anything is written, so an unreadable picture leaves the last share as it was.
  const auto picture = FileIO::ReadFile(image);
  if (!picture) return fail("the picture " + image.string() + " cannot be read");
  if (!FileIO::WriteFileAtomic(folder / "image.png", *picture)) return fail("image.png cannot be written");
  if (!FileIO::WriteFileAtomic(folder / "share.txt", text + "\n" + url + "\n"))
    return fail("share.txt cannot be written");
  result.ok = true;
  result.where = folder.string();
  Log::Info("share: written to " + result.where);
  return result;
}

}  // namespace eng
