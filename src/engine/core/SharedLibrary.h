#pragma once
// A system library opened when the game first needs it instead of linked: the
// loader resolves every linked library and all of theirs before main, so the
// sound mixer and the HTTP library (each with a dozen libraries of its own) would
// cost every start-up milliseconds, also a headless run that never uses them.
// A library stays open to the end of the process (its threads may outlive us).
#include <string>

namespace eng {

class SharedLibrary {
 public:
  // Opens `file` (a soname such as "libcurl.so.4"); see IsOpen() and Error().
  explicit SharedLibrary(const char* file);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool IsOpen() const { return handle_ != nullptr; }
  // Why the library or the last symbol asked for could not be found.
  const std::string& Error() const { return error_; }

  // Points `function` at the library's symbol `name`; false (and Error()) when missing.
  template <class Function>
  bool Bind(Function*& function, const char* name) {
    function = reinterpret_cast<Function*>(Find(name));
    return function != nullptr;
  }

 private:
  void* Find(const char* name);

  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace eng
