/*
 * Builds a json tree from outside text under two limits, and writes shortened copies of text or
 * values for the log. The parser feeds the builder one event at a time; each one that opens a
 * container, names a member or adds a value is counted before it is stored, and a false return
 * ends the parse. The first refusal's reason then goes to the caller in place of the partial tree.
 * Write sends strings and member names through Excerpt, with the output's own length as the
 * budget.
 */
#include "engine/net/BoundedJson.h"

#include <vector>

namespace eng {
namespace {

using json = nlohmann::json;

// Builds the document from the parser's events, refusing the first event past the
// bounds (which stops the parse). The parser walks the text with a stack of its own,
// and so does this: nothing here recurses on the input.
class BoundedBuilder final : public json::json_sax_t {
 public:
  BoundedBuilder(json& root, const JsonBounds& bounds) : root_(root), bounds_(bounds) {}

  const std::string& Why() const { return why_; }

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t&) override { return Add(value); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  bool binary(binary_t&) override { return Refuse("binary values are not JSON"); }

  bool start_object(std::size_t) override { return Open(json::object()); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  // A name counts apart from its value, so {"a":1} costs three: the object, the name and the
  // number.
  bool key(string_t& name) override {
    if (!Count()) return false;
    key_ = std::move(name);
    return true;
  }

  // The library's message can quote the text it stopped at, so it is escaped and cut like other
  // outside text.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    return Refuse(Excerpt(error.what()));
  }

 private:
  bool Refuse(std::string why) {
    if (why_.empty()) why_ = std::move(why);
    return false;
  }
  bool Count() {
    if (++values_ <= bounds_.maxValues) return true;
    return Refuse("more than " + std::to_string(bounds_.maxValues) + " values");
  }
  // Puts a value where the parser is: the root, the next element or the member named last.
  json* Place(json&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    // A repeated name finds the member already there, so the last value wins, yet each occurrence
    // counts: {"a":1,"a":2} keeps 2 and costs five.
    json& member = parent[key_];
    member = std::move(value);
    return &member;
  }
  bool Add(json&& value) {
    if (!Count()) return false;
    Place(std::move(value));
    return true;
  }
  bool Open(json&& container) {
    if (!Count()) return false;
    // Checked before the container is placed: with maxDepth 2, "[[" passes at sizes 0 and 1, and a
    // third "[" is refused at 2.
    if (static_cast<int>(open_.size()) >= bounds_.maxDepth)
      return Refuse("nested deeper than " + std::to_string(bounds_.maxDepth));
    open_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  json& root_;
  const JsonBounds& bounds_;
  // These pointers stay valid because a parent gains no further element while a child is open; the
  // push_back that could move its elements comes after the child's pointer is popped.
  std::vector<json*> open_;  // the containers being filled, innermost last
  std::string key_;
  size_t values_ = 0;
  std::string why_;
};

// The length of the UTF-8 character starting at text[at], or 0 when it is not one.
size_t CharLength(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes, and a following 0xA9
  // passes as 10xxxxxx.
  const size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  return length;
}

void AppendEscaped(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

constexpr int kExcerptDepth = 6;

// Writes `value` into `out` until `out` holds `limit` bytes; false once it is full.
bool Write(const json& value, std::string& out, size_t limit, int depth) {
  if (out.size() >= limit) return false;
  if (value.is_string()) {
    out += '"';
    // The size was below limit before the quote went in, so this subtraction cannot wrap below
    // zero.
    out += Excerpt(value.get_ref<const std::string&>(), limit - out.size());
    out += '"';
    return out.size() < limit;
  }
  if (!value.is_structured()) {
    out += value.dump();  // a number, a boolean or null: a few bytes
    return out.size() < limit;
  }
  // The outermost value has depth 0, so six nested levels are opened; this also bounds the
  // recursion.
  if (depth >= kExcerptDepth) {
    out += "…";
    return out.size() < limit;
  }
  const bool object = value.is_object();
  out += object ? '{' : '[';
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) out += ',';
    first = false;
    if (object) {
      out += '"';
      // The bracket, comma and quote added since the last check may have passed the limit, hence
      // the guard.
      out += Excerpt(it.key(), limit > out.size() ? limit - out.size() : 0);
      out += "\":";
    }
    if (!Write(*it, out, limit, depth + 1)) return false;
  }
  out += object ? '}' : ']';
  return out.size() < limit;
}

}  // namespace

std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, const JsonBounds& bounds,
                                               std::string* why) {
  json root;
  BoundedBuilder builder(root, bounds);
  if (json::sax_parse(text.begin(), text.end(), &builder)) return root;
  if (why) *why = builder.Why().empty() ? "not JSON" : builder.Why();
  return std::nullopt;
}

std::string Excerpt(std::string_view text, size_t maxBytes) {
  std::string out;
  size_t at = 0;
  // Room is checked before each character, not after: at 199 of 200 bytes a four-byte one still
  // goes in whole, making 203 before the size note.
  while (at < text.size() && out.size() < maxBytes) {
    const size_t length = CharLength(text, at);
    const auto byte = static_cast<unsigned char>(text[at]);
    if (length == 0 || byte < 0x20 || byte == 0x7F) {
      // Only one byte is skipped, so reading picks up at the very next one: 0xC3 followed by "A"
      // gives "\xc3A".
      AppendEscaped(out, byte);
      ++at;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  if (at < text.size()) out += "… (" + std::to_string(text.size()) + " bytes)";
  return out;
}

std::string ExcerptJson(const nlohmann::json& value, size_t maxBytes) {
  std::string out;
  if (!Write(value, out, maxBytes, 0)) out += "…";
  return out;
}

}  // namespace eng
