#pragma once
// Timed sequences: C++20 coroutines owned by a behaviour.
//
//   Sequence GameManger::NDly() {
//     co_await WaitSeconds{3};
//     ...
//   }
//
// Starting one runs it at once up to its first wait. Waits count game time, except
// WaitRealSeconds. Switching off the owner's object ends all its sequences: the one doing the
// switching finishes its current step, none resumes.
#include <coroutine>
#include <exception>
#include <utility>

struct WaitFrame {};
struct WaitSeconds {
  double seconds;
};
struct WaitRealSeconds {
  double seconds;
};

enum class WaitKind { None, Frame, GameTime, RealTime };

class Sequence {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;      // game or real time the wait ends at
    long long frame = 0;   // frame in which the wait began
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    std::suspend_always await_transform(WaitFrame);
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  bool Valid() const { return static_cast<bool>(h_); }

 private:
  Handle h_{};
};
