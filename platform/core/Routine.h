#pragma once
#include <coroutine>
#include <cstdint>
#include <optional>
#include <string>

namespace fb {

class RoutineScheduler;
class Routine;

// Resume in the routine phase of the next frame.
struct NextFrame {};

// Resume once this much game time has passed (the time scale applies), never in the same frame.
struct WaitForSeconds {
  double seconds;
};

// Weak id of a started routine. Stays valid to hold after the routine ends; it then no longer runs.
// co_await on it inside a routine waits until that routine finishes or is stopped.
class RoutineHandle {
 public:
  constexpr RoutineHandle() = default;
  constexpr uint64_t Id() const { return id_; }
  constexpr bool IsNull() const { return id_ == 0; }
  constexpr bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  constexpr explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

// What a suspended routine waits for; read by the scheduler.
enum class RoutineWait : uint8_t { None, Frame, Time, Routine, Due };

// Coroutine promise of Routine. Only the three waits above can be awaited: anything else would
// resume the routine outside the scheduler's control, so it does not compile.
class RoutinePromise {
 public:
  Routine get_return_object() noexcept;
  std::suspend_always initial_suspend() noexcept { return {}; }
  // Kept suspended at the end so the scheduler sees done() and destroys the frame itself.
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;

  struct Awaiter {
    RoutinePromise& promise;
    RoutineWait kind;
    double seconds;
    uint64_t routine;
    bool await_ready() const noexcept { return false; }
    // False when there is nothing to wait for (an awaited routine that already ended).
    bool await_suspend(std::coroutine_handle<>) {
      return promise.BeginWait(kind, seconds, routine);
    }
    void await_resume() const noexcept {}
  };
  Awaiter await_transform(NextFrame) { return {*this, RoutineWait::Frame, 0.0, 0}; }
  Awaiter await_transform(WaitForSeconds w) { return {*this, RoutineWait::Time, w.seconds, 0}; }
  Awaiter await_transform(RoutineHandle h) { return {*this, RoutineWait::Routine, 0.0, h.Id()}; }
  template <class T>
  void await_transform(T&&) = delete;

 private:
  friend class RoutineScheduler;
  bool BeginWait(RoutineWait kind, double seconds, uint64_t routine);

  RoutineScheduler* scheduler_ = nullptr;
  uint64_t id_ = 0;
  RoutineWait wait_ = RoutineWait::None;
  uint64_t waitFrame_ = 0;
  double waitUntil_ = 0;
  uint64_t awaited_ = 0;
  std::optional<std::string> fault_;
};

// Return type of a routine. Move-only; owns the coroutine frame until a scheduler takes it.
class [[nodiscard]] Routine {
 public:
  using promise_type = RoutinePromise;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // False for a moved-from or default-constructed routine.
  bool IsValid() const { return static_cast<bool>(handle_); }

 private:
  friend class RoutinePromise;
  friend class RoutineScheduler;
  explicit Routine(std::coroutine_handle<RoutinePromise> h) : handle_(h) {}
  std::coroutine_handle<RoutinePromise> Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

  std::coroutine_handle<RoutinePromise> handle_;
};

}  // namespace fb
