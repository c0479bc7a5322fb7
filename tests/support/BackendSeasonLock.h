// The test backend's season is shared by every test that runs at the same time, and
// the backend takes rows only in its current season: the test that changes the
// season holds this lock alone, the tests that read it or post share it. A file
// lock in the backend's folder, so it holds across the test processes.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class BackendSeasonLock {
 public:
  explicit BackendSeasonLock(bool exclusive) {
    const char* dir = std::getenv("TOMOKAZE_BACKEND_DIR");
    if (!dir || !*dir) return;
    fd_ = open((std::string(dir) + "/run/season.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) flock(fd_, exclusive ? LOCK_EX : LOCK_SH);
  }
  ~BackendSeasonLock() {
    if (fd_ >= 0) close(fd_);  // closing lets the lock go
  }
  BackendSeasonLock(const BackendSeasonLock&) = delete;
  BackendSeasonLock& operator=(const BackendSeasonLock&) = delete;

 private:
  int fd_ = -1;
};
