#pragma once
// One hold on touch input, taken from the dispatcher (InputDispatcher::Block):
// input is off while any block lives. A block is released when it is destroyed or
// released, whichever comes first, so a sequence that dies half-way (its node
// destroyed, the scene reloaded) never leaves the game deaf to taps. Move-only; a
// default-made block holds nothing.
#include <memory>

namespace eng {

class InputBlock {
 public:
  InputBlock() = default;
  ~InputBlock() { Release(); }
  InputBlock(InputBlock&& other) noexcept : count_(std::move(other.count_)) {}
  InputBlock& operator=(InputBlock&& other) noexcept;
  InputBlock(const InputBlock&) = delete;
  InputBlock& operator=(const InputBlock&) = delete;

  // Gives the hold back; later calls do nothing.
  void Release();
  bool IsHeld() const { return count_ != nullptr; }

 private:
  friend class InputDispatcher;
  // The dispatcher's count of blocks, shared so that a block outliving the
  // dispatcher (at exit) still has somewhere to give its hold back.
  explicit InputBlock(std::shared_ptr<int> count);

  std::shared_ptr<int> count_;
};

}  // namespace eng
