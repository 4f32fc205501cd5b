#include "tools/level_validator.h"

#include <filesystem>
#include <vector>

#include "app/level_runs.h"
#include "world/level_folder.h"
#include "world/track_builder.h"

namespace sl {

int validateLevels(std::FILE* out, const std::string& levelsDir, int jobs) {
    std::vector<std::string> files, shown;
    std::string missing;  // "ground 06, 07, ..." per mode, for the slots that hold a stand-in strip
    for (const char* mode : {"ground", "sky"}) {
        std::string modeMissing;
        const int levelTotal = levelCountIn(levelsDir + "/" + mode);
        for (int i = 0; i < levelTotal; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "level%02d.json", i + 1);
            std::string path = levelsDir + "/" + mode + "/" + name;
            if (!std::filesystem::exists(path)) {
                modeMissing += (modeMissing.empty() ? std::string(mode) + " " : std::string(", ")) +
                               std::string(name + 5, 2);
                continue;
            }
            files.push_back(path);
            shown.push_back(std::string(mode) + "/" + name);
        }
        if (!modeMissing.empty()) missing += (missing.empty() ? "" : "; ") + modeMissing;
    }
    int failed = 0;
    driveLevels(files, jobs, [&](size_t i, const LevelDriveResult& r) {
        if (r.finished) {
            std::fprintf(out, "%-22s finished in %6.2f s\n", shown[i].c_str(), r.time);
        } else {
            ++failed;
            if (r.frames == 0)
                std::fprintf(out, "%-22s FAILED: %s\n", shown[i].c_str(), r.failure.c_str());
            else
                std::fprintf(out, "%-22s FAILED: %s (after %.2f s)\n", shown[i].c_str(), r.failure.c_str(),
                             static_cast<float>(r.frames) / 60.f);
        }
        std::fflush(out);
    });
    if (!missing.empty())
        std::fprintf(out, "no track file yet (the level screen shows a stand-in strip): %s\n",
                     missing.c_str());
    if (files.empty()) {
        std::fprintf(out, "no level files in %s\n", levelsDir.c_str());
        return 1;
    }
    std::fprintf(out, "%d of %zu levels finished\n", static_cast<int>(files.size()) - failed, files.size());
    return failed == 0 ? 0 : 1;
}

}  // namespace sl
