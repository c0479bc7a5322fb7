#pragma once
// Which nodes keep changing: a shaking icon, a counting label, a rolling die. Each
// frame a node's drawing bytes are noted; a node whose bytes changed in three of the
// last four frames it was drawn in is busy. The renderer keeps busy nodes out of its
// pictures (the backdrop, the layers) and draws them directly, so that they do not
// make what lies over them be drawn again every frame. Only speed depends on it:
// pictures are checked against the exact bytes whatever this says.
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace eng {

class Node;

class ChangeHistory {
 public:
  // Notes what the node draws this frame (call once a frame per node); true when busy.
  bool Busy(const Node* node, std::string_view bytes, uint64_t frame);
  // Forgets nodes not drawn for a while.
  void Prune(uint64_t frame);

 private:
  struct Entry {
    uint64_t hash = 0;
    uint8_t changes = 0;  // one bit a frame, the newest lowest
    uint64_t lastSeen = 0;
  };
  std::unordered_map<const Node*, Entry> entries_;
  static constexpr uint64_t kForgetFrames = 60;
};

}  // namespace eng
