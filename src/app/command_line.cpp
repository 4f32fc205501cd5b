#include "app/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace sl {

const char* usageText() {
    return "usage: stuntline [options]\n"
           "  --headless            no window, no sound: for tests and tools\n"
           "  --data-dir DIR        where progress is saved (default: the user's data folder)\n"
           "  --script FILE|-       play an automation script (one command a line)\n"
           "  --scene NAME          start in this scene instead of the start-up screen\n"
           "  --seed N              seed of the random ranges\n"
           "  --frame-time S        headless frame length in seconds (default 1/60)\n"
           "  --trace               print the service and scene calls as they happen\n"
           "  --window-size WxH     window size (default 1280x720)\n"
           "  --screenshot FILE     write a PNG of the next rendered frame\n"
           "  --list-objects        print the objects of the scene a script (or the start) ends in\n"
           "  --assets DIR          read levels, cars and the map from DIR (default: the source tree's\n"
           "                        assets, so an edited file shows without a rebuild)\n"
           "  --share-track FILE    print the share code of a level file (the autopilot drives it first)\n"
           "  --open-track CODE     play the track of a share code\n"
           "  --track-link CODE     the same for a code from a link: a refused one opens My tracks\n"
           "                        with a notice instead of ending the program\n"
           "  --help                this text\n";
}

std::string defaultDataDir() {
    // A variable that is set but empty counts as unset, otherwise the path would start at the root
    // as "/stuntline". With neither variable usable, the result is relative to the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/stuntline";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/stuntline";
    return ".stuntline";
}

std::optional<AppOptions> parseCommandLine(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--list-objects") {
            o.listObjects = true;
        } else if (a == "--data-dir" || a == "--script" || a == "--scene" || a == "--seed" ||
                   a == "--frame-time" || a == "--window-size" || a == "--screenshot" || a == "--assets" ||
                   a == "--share-track" || a == "--open-track" || a == "--track-link") {
            const char* v = value(argv[i]);
            if (!v) return std::nullopt;
            std::string s = v;
            if (a == "--data-dir") {
                o.dataDir = s;
            } else if (a == "--script") {
                o.script = s;
            } else if (a == "--scene") {
                o.scene = s;
            } else if (a == "--screenshot") {
                o.screenshot = s;
            } else if (a == "--assets") {
                o.assets = s;
            } else if (a == "--share-track") {
                o.shareTrack = s;
            } else if (a == "--open-track") {
                o.openTrack = s;
            } else if (a == "--track-link") {
                o.trackLink = s;
            } else if (a == "--seed") {
                char* end = nullptr;
                unsigned long n = std::strtoul(s.c_str(), &end, 10);
                if (s.empty() || *end)
                    return error = "--seed needs a whole number, got \"" + s + "\"", std::nullopt;
                o.seed = static_cast<unsigned>(n);
            } else if (a == "--frame-time") {
                char* end = nullptr;
                double t = std::strtod(s.c_str(), &end);
                if (s.empty() || *end || !(t > 0.0) || t > 1.0)
                    return error = "--frame-time needs seconds between 0 and 1, got \"" + s + "\"",
                           std::nullopt;
                o.frameTime = t;
            } else if (a == "--window-size") {
                int w = 0, h = 0;
                char x = 0;
                if (std::sscanf(s.c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 160 || h < 120)
                    return error = "--window-size needs WxH, got \"" + s + "\"", std::nullopt;
                o.windowWidth = w;
                o.windowHeight = h;
            }
        } else {
            error = "unknown option \"" + std::string(a) + "\" (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace sl
