/*
 * Decides whether text may be opened as a web address: an http or https scheme in either letter
 * case, and no spaces, control characters, quotes or backslashes.
 */
#include <cctype>

#include "platform/device/sdl_device_backend.h"

namespace sl {

bool isWebAddress(const std::string& address) {
    auto startsWith = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (address.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    for (char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\\' || c == 0x7F) return false;
    return true;
}

}  // namespace sl
