/*
 * Keeps the repeated-completion warning out of the template header, which therefore needs no
 * logging include.
 */
#include "engine/core/Completion.h"

#include "engine/core/Log.h"

namespace eng::detail {

void LogRepeatedCompletion(const std::string& name) {
  Log::Warning("completion '" + (name.empty() ? std::string("(unnamed)") : name) +
               "' completed again; the first result stands");
}

}  // namespace eng::detail
