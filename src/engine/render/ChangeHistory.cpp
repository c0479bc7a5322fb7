/*
 * Keeps a hash and a row of change bits for each node, so that busyness is judged from recent
 * frames without storing the bytes themselves.
 */
#include "engine/render/ChangeHistory.h"

#include <bit>

namespace eng {

namespace {

uint64_t Hash(std::string_view bytes) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

}  // namespace

bool ChangeHistory::Busy(const Node* node, std::string_view bytes, uint64_t frame) {
  const uint64_t hash = Hash(bytes);
  Entry& e = entries_[node];
  // A lastSeen of 0 marks a new entry, so a node's first frame never counts as a change.
  const bool changed = e.lastSeen != 0 && hash != e.hash;
  e.changes = static_cast<uint8_t>((e.changes << 1) | (changed ? 1 : 0));
  e.hash = hash;
  e.lastSeen = frame;
  // With low bits 1011 the node is busy; one unchanged frame makes them 0110, and it no longer is.
  return std::popcount(static_cast<unsigned>(e.changes & 0xF)) >= 3;
}

void ChangeHistory::Prune(uint64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = frame - it->second.lastSeen > kForgetFrames ? entries_.erase(it) : std::next(it);
}

}  // namespace eng
