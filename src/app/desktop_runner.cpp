#include "app/desktop_runner.h"

#include <cstdio>

namespace sl {

int runDesktop(const AppOptions&) {
    std::fprintf(stderr, "stuntline: the window needs the renderer, which is not built yet; run with --headless\n");
    return 2;
}

}  // namespace sl
