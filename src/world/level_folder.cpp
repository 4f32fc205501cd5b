#include "world/level_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/asset_dir.h"

namespace sl {

int levelCount(const std::string& mode) {
    return levelCountIn(assetDir() + "/levels/" + mode);
}

int levelCountIn(const std::string& folder) {
    int highest = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // "levelNN.json", NN one or more digits.
        if (name.size() < 11 || name.compare(0, 5, "level") != 0 ||
            name.compare(name.size() - 5, 5, ".json") != 0)
            continue;
        const std::string digits = name.substr(5, name.size() - 10);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        highest = std::max(highest, std::atoi(digits.c_str()));
    }
    return std::max(highest, 1);
}

}  // namespace sl
