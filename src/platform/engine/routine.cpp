/*
 * Suspends coroutines by recording in the promise what they wait for: a deadline on the scaled or
 * the real clock, or the current frame number. Nothing here resumes them. Starting a wait needs a
 * current engine, since its clocks are read at that moment. A Routine destroys its coroutine frame
 * unless the handle was released or moved away.
 */
#include "platform/engine/routine.h"

#include <cstdio>
#include <exception>

#include "platform/engine/engine.h"

namespace sl {

void Routine::promise_type::unhandled_exception() {
    std::fprintf(stderr, "error: a timed routine threw an exception\n");
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far would leak if the handle were simply overwritten.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Wait::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = WaitKind::Scaled;
    p.until = Engine::current()->time().time + seconds;
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = WaitKind::Realtime;
    p.until = Engine::current()->time().realtimeSinceStartup + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.kind = WaitKind::NextFrame;
    p.frame = Engine::current()->time().frameCount;
}

}  // namespace sl
