/*
 * Counts holds in a shared integer: construction adds one, and Release empties the pointer as it
 * subtracts, so none counts twice.
 */
#include "engine/input/InputBlock.h"

#include <utility>

namespace eng {

InputBlock::InputBlock(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }

InputBlock& InputBlock::operator=(InputBlock&& other) noexcept {
  if (this != &other) {
    Release();
    count_ = std::move(other.count_);
  }
  return *this;
}

void InputBlock::Release() {
  if (count_) --*std::exchange(count_, nullptr);
}

}  // namespace eng
