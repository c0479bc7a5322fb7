/*
 * Reads whole files and replaces them without exposing a half-written one. Writers prepare a
 * temporary file in the target's own folder, since a rename is atomic only within one file system,
 * then rename it over the target and sync the folder. KeepCopyAtomic tries a hard link first and
 * falls back to ReadFile and WriteFileAtomic. RemoveLeftoverTemporaries depends on the name format
 * that TemporaryBeside makes.
 */
#include "engine/core/FileIO.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {
namespace {

namespace fs = std::filesystem;

// Reports the current errno, so callers run it before the unlink that cleans up.
void Fail(const fs::path& path, std::string_view step) {
  Log::Error("could not write " + path.string() + ": " + std::string(step) + " failed (" +
             std::strerror(errno) + ")");
}

// A name no other writer in this or another process picks at the same time.
fs::path TemporaryBeside(const fs::path& path) {
  // The pid separates processes and the counter separates calls within one, giving names like
  // "save.json.tmp.812.3".
  static std::atomic<unsigned> counter{0};
  return path.parent_path() /
         (path.filename().string() + ".tmp." + std::to_string(getpid()) + "." + std::to_string(++counter));
}

// write may accept only part of the bytes, so the rest is offered again; a call interrupted by a
// signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes the rename itself durable: the folder's entry must reach the disk too.
// In the browser the folder is the page's copy of IndexedDB, held in memory: the
// page writes it back (its persistFiles, web/index.html).
void SyncFolder(const fs::path& folder) {
#ifdef __EMSCRIPTEN__
  (void)folder;
  EM_ASM({
    if (Module.persistFiles) Module.persistFiles();
  });
#else
  // A bare file name has an empty parent path, which stands for the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#endif
}

}  // namespace

std::optional<std::string> FileIO::ReadFile(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    // Set before reading, so an empty file gives an empty string rather than nothing.
    bytes.emplace();
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        bytes.reset();
        break;
      }
      if (n == 0) break;
      bytes->append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return bytes;
}

bool FileIO::WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  const fs::path temporary = TemporaryBeside(path);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail(path, "creating the temporary file");
    return false;
  }
  const bool written = WriteAll(fd, bytes);
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete contents. close runs even after a failure, so the descriptor is not leaked.
  const bool synced = written && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !synced || !closed) {
    Fail(path, !written ? "writing" : !synced ? "flushing" : "closing");
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    Fail(path, "renaming");
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

bool FileIO::KeepCopyAtomic(const fs::path& from, const fs::path& to) {
  const fs::path temporary = TemporaryBeside(to);
  // link refuses an existing name, hence the temporary one and the rename. Both names then share
  // one file: replacing `from` with WriteFileAtomic leaves the copy as it was, but writing into
  // `from` in place would change both.
  if (::link(from.c_str(), temporary.c_str()) != 0) {
    const auto bytes = ReadFile(from);
    if (!bytes) {
      Fail(to, "reading " + from.string());
      return false;
    }
    return WriteFileAtomic(to, *bytes);
  }
  if (::rename(temporary.c_str(), to.c_str()) != 0) {
    Fail(to, "renaming");
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(to.parent_path());
  return true;
}

void FileIO::RemoveLeftoverTemporaries(const fs::path& path) {
  const std::string prefix = path.filename().string() + ".tmp.";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(path.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    // "<file>.tmp.<pid>.<n>": keep what a live writer may still rename.
    const pid_t pid = static_cast<pid_t>(std::atol(name.c_str() + prefix.size()));
    // Signal 0 only tests whether the process exists, and EPERM means it does but belongs to
    // someone else. A suffix that is not a number parses as 0 and is deleted; kill with pid 0
    // would address our own process group.
    if (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM)) continue;
    fs::remove(entry.path(), ec);
  }
}

}  // namespace eng
