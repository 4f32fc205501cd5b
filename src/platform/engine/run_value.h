#pragma once
// A value that lives for one run of the app (a class-wide field such as a level award): it starts
// at its initial value in every new engine run, so runs in one process (tests) share nothing.
#include <cstdint>

namespace sl {

uint64_t currentRunId();

template <class T>
class RunValue {
public:
    explicit RunValue(T initial = T{}) : initial_(initial), value_(initial) {}
    T& get() {
        uint64_t run = currentRunId();
        if (run_ != run) {
            run_ = run;
            value_ = initial_;
        }
        return value_;
    }
    operator T() { return get(); }
    RunValue& operator=(const T& v) {
        get() = v;
        return *this;
    }

private:
    T initial_;
    T value_;
    uint64_t run_ = 0;
};

}  // namespace sl
