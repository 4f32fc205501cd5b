/*
 * Opens the configured page; an empty entry does nothing.
 */
#include "services/openlink.h"

namespace sl {

void openlink::open(size_t index) {
    if (!storePages[index].empty()) engine().device().openURL(storePages[index]);
}

}  // namespace sl
