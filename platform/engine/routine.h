#pragma once
#include <exception>
#include <utility>

#include "platform/engine/coroutine.h"

namespace kel {

// A timed routine: a coroutine that runs its first step at once and then waits with
// `co_await WaitSeconds{s}` or `co_await NextFrame{}`. Hand it to
// Engine::startRoutine to keep it going; it ends with its owner object.
class Routine {
public:
    struct promise_type {
        float waitSeconds = 0;  // 0: the next frame
        std::exception_ptr error;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    float waitSeconds() const { return handle_.promise().waitSeconds; }
    // Runs the next step; rethrows what the step threw.
    void resume() {
        handle_.resume();
        if (auto e = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(e);
    }
    void rethrowIfFailed() {
        if (handle_)
            if (auto e = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(e);
    }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = 0; }
    void await_resume() const noexcept {}
};

}  // namespace kel
