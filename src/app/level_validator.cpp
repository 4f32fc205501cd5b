#include "app/level_validator.h"

#include <filesystem>

#include "platform/physics/level_drive.h"
#include "platform/physics/track_builder.h"

namespace sl {

int validateLevels(std::FILE* out, const std::string& levelsDir) {
    int failed = 0, checked = 0;
    for (const char* mode : {"ground", "sky"}) {
        for (int i = 0; i < 20; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "level%02d.json", i + 1);
            std::string path = levelsDir + "/" + mode + "/" + name;
            if (!std::filesystem::exists(path)) continue;
            ++checked;
            LevelDrive drive(path, LevelDriveOptions{});
            LevelDriveResult r = drive.run();
            std::string shown = std::string(mode) + "/" + name;
            if (r.finished) {
                std::fprintf(out, "%-22s finished in %6.2f s\n", shown.c_str(), r.time);
            } else {
                ++failed;
                if (r.frames == 0)
                    std::fprintf(out, "%-22s FAILED: %s\n", shown.c_str(), r.failure.c_str());
                else
                    std::fprintf(out, "%-22s FAILED: %s (after %.2f s)\n", shown.c_str(), r.failure.c_str(),
                                 static_cast<float>(r.frames) / 60.f);
            }
            std::fflush(out);
        }
    }
    if (checked == 0) {
        std::fprintf(out, "no level files in %s\n", levelsDir.c_str());
        return 1;
    }
    std::fprintf(out, "%d of %d levels finished\n", checked - failed, checked);
    return failed == 0 ? 0 : 1;
}

}  // namespace sl
