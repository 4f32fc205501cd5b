/*
 * Appends events in call order, echoing them to stdout if asked, and counts exact matches by
 * scanning the list.
 */
#include "platform/engine/trace.h"

#include <algorithm>
#include <cstdio>

namespace sl {

void Trace::record(std::string event) {
    if (echo_) std::printf("trace: %s\n", event.c_str());
    events_.push_back(std::move(event));
}

int Trace::count(std::string_view event) const {
    return static_cast<int>(std::count(events_.begin(), events_.end(), event));
}

}  // namespace sl
