/*
 * Hands out returned slots first, then fresh ones from the newest block; memory is freed only with
 * the pool.
 */
#include "platform/physics/ObjectPool.h"

#include <cstring>

namespace fb {

// Rounded up so that every slot in a block starts on a 64-byte boundary: 100 becomes 128.
ObjectPool::ObjectPool(size_t size) : size_((size + kAlign - 1) / kAlign * kAlign) {}

ObjectPool::~ObjectPool() {
  for (std::byte* b : blocks_) ::operator delete (b, std::align_val_t{kAlign});
}

void* ObjectPool::Take() {
  if (free_) {
    void* slot = free_;
    std::memcpy(&free_, slot, sizeof free_);
    return slot;
  }
  if (used_ == kPerBlock) {
    blocks_.push_back(
        static_cast<std::byte*>(::operator new (size_* kPerBlock, std::align_val_t{kAlign})));
    used_ = 0;
  }
  return blocks_.back() + size_ * used_++;
}

void ObjectPool::Give(void* slot) {
  std::memcpy(slot, &free_, sizeof free_);
  free_ = slot;
}

}  // namespace fb
