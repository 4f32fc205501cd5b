#include "targets/target.h"

namespace sl {

// A desktop window is a rectangle with nothing cut out of it.
EdgeInsets safeAreaInsets(SDL_Window*, float) {
    return {};
}

}  // namespace sl
