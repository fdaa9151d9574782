#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>

#if (defined(__x86_64__) || defined(__i386__)) && !defined(__EMSCRIPTEN__)
#include <x86intrin.h>
#define FB_TICK_COUNTER_TSC 1
#endif

namespace fb {

// A counter for timing spans that recur many times a second (the physics step and Bullet's
// step inside it): four steady-clock reads a step were a tenth of the physics system's own
// time. On x86 it reads the processor's time-stamp counter; elsewhere the steady clock in
// nanoseconds. Spans timed with it compare with each other exactly; Seconds() converts a count
// with a rate measured against the steady clock since the program started; SecondsPerTick() is
// that rate kept between measurements, for spans converted every frame.
class TickCounter {
 public:
  static uint64_t Now() {
#ifdef FB_TICK_COUNTER_TSC
    return __rdtsc();
#else
    return SteadyNanos();
#endif
  }

  static double Seconds(uint64_t ticks) {
#ifdef FB_TICK_COUNTER_TSC
    const Origin& o = origin();
    // The rate is taken over at least a millisecond, so it is good to a part in a thousand.
    uint64_t nanos = 0, count = 0;
    do {
      count = Now() - o.ticks;
      nanos = SteadyNanos() - o.nanos;
    } while (nanos < 1000000);
    return count ? static_cast<double>(ticks) * (static_cast<double>(nanos) * 1e-9) /
                       static_cast<double>(count)
                 : 0.0;
#else
    return static_cast<double>(ticks) * 1e-9;
#endif
  }

  // The rate Seconds() uses, measured again every few thousand calls (each measurement is two
  // clock reads), so it sharpens as the program runs. Safe to call from any thread.
  static double SecondsPerTick() {
#ifdef FB_TICK_COUNTER_TSC
    static std::atomic<uint32_t> calls{0};
    static std::atomic<double> rate{0.0};
    // A count that loses an increment to another thread only measures a little later.
    const uint32_t n = calls.load(std::memory_order_relaxed);
    calls.store(n + 1, std::memory_order_relaxed);
    if ((n & 4095) == 0 || rate.load(std::memory_order_relaxed) == 0.0)
      rate.store(Seconds(uint64_t{1} << 40) / static_cast<double>(uint64_t{1} << 40),
                 std::memory_order_relaxed);
    return rate.load(std::memory_order_relaxed);
#else
    return 1e-9;
#endif
  }

 private:
  static uint64_t SteadyNanos() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  }
#ifdef FB_TICK_COUNTER_TSC
  struct Origin {
    uint64_t ticks = Now();
    uint64_t nanos = SteadyNanos();
  };
  static const Origin& origin() {
    static const Origin o;
    return o;
  }
  // Taken when the program starts, so the first conversion rarely waits.
  inline static const Origin& started_ = origin();
#endif
};

}  // namespace fb
