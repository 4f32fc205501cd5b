#pragma once
// Timed routines: C++20 coroutines that wait in scaled game time, real time or for the next frame.
//
//   Routine LoadIAP() { co_await WaitRealtime(6); engine().scenes().LoadSceneAsync("Main"); }
//   StartCoroutine(LoadIAP());
#include "platform/engine/coroutine_compat.h"

namespace sl {

enum class WaitKind { None, Scaled, Realtime, NextFrame };

class Routine {
public:
    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0;
        unsigned long long frame = 0;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_{};
};

// co_await Wait(s): resume once `s` seconds of scaled game time have passed.
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await WaitRealtime(s): resume once `s` seconds of real time have passed (time scale ignored).
struct WaitRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace sl
