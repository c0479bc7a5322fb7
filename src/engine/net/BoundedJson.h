#pragma once
// Reading what the network sends without letting it choose how much work or memory
// that takes. Whoever controls the backend's address controls every byte of an
// answer, so an answer is read with a depth limit and a bound on the number of
// values (the parse itself never recurses), and whatever cannot be read is logged
// as a short excerpt, never written out whole.
//
//   std::string why;
//   auto body = eng::ParseBoundedJson(text, {.maxDepth = 8, .maxValues = 4096}, &why);
//   if (!body) Log::Warning("unreadable answer (" + why + "): " + eng::Excerpt(text));
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct JsonBounds {
  int maxDepth = 16;        // objects and arrays inside each other
  size_t maxValues = 4096;  // every value, member name, object and array counts one
};

// The text as JSON, or nothing when it is not JSON or goes past the bounds (`why`
// says which, in a line for the log).
std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, const JsonBounds& bounds,
                                               std::string* why = nullptr);

constexpr size_t kExcerptBytes = 200;

// At most about `maxBytes` of outside text for a log line: cut on a character's
// boundary, control characters and bytes that are not UTF-8 written as \xNN, and
// the whole size added when it was cut.
std::string Excerpt(std::string_view text, size_t maxBytes = kExcerptBytes);
// A JSON value written out as far as `maxBytes` allow; nesting past a few levels
// shows as "…". Never walks more of the value than it writes.
std::string ExcerptJson(const nlohmann::json& value, size_t maxBytes = kExcerptBytes);

}  // namespace eng
