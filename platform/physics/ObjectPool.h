#pragma once
#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace fb {

// Slots of one size, handed out in order from blocks that stay put until the pool goes, so Bullet
// objects made one after another sit side by side, as they would in a world built all at once:
// Bullet walks every object each step, sleeping or not, and a scene's objects scattered among
// everything else loading made cost that walk more than Bullet's own work. A given-back slot is
// the next one handed out.
class ObjectPool {
 public:
  explicit ObjectPool(size_t size);
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  void* Take();
  void Give(void* slot);

  // Makes a T (a Bullet collision object) in a slot of a pool made for its size.
  template <class T, class... Args>
  T* Make(Args&&... args) {
    return new (Take()) T(std::forward<Args>(args)...);
  }

 private:
  static constexpr size_t kAlign = 64;
  static constexpr size_t kPerBlock = 256;

  size_t size_;
  std::vector<std::byte*> blocks_;
  size_t used_ = kPerBlock;  // slots handed out of the last block
  // Given-back slots, each holding the next: a scene unloading gives back thousands, and a list
  // grown then would make the allocator sweep up everything just freed.
  void* free_ = nullptr;
};

// Destroys a pooled collision object and gives its slot back.
struct PoolDelete {
  ObjectPool* pool = nullptr;
  void operator()(btCollisionObject* o) const {
    o->~btCollisionObject();
    pool->Give(o);
  }
};

template <class T>
using Pooled = std::unique_ptr<T, PoolDelete>;

}  // namespace fb
