/*
 * Opens a shared library with dlopen and looks up its symbols, keeping the text of the last
 * failure for the caller.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace eng {

SharedLibrary::SharedLibrary(const char* file) : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
  if (!handle_) error_ = dlerror();
}

void* SharedLibrary::Find(const char* name) {
  if (!handle_) return nullptr;
  void* symbol = dlsym(handle_, name);
  if (!symbol) error_ = std::string("no ") + name + " in the library";
  return symbol;
}

}  // namespace eng
