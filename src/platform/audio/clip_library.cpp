#include "platform/audio/clip_library.h"

#include "platform/audio/generated_clips.h"

namespace sl {
namespace {

struct Maker {
    const char* name;
    AudioClip (*make)();
};

const Maker kMakers[] = {
    {"ui click", clips::uiClick},
    {"coin tick", clips::coinTick},
    {"star", clips::star},
    {"finish", clips::finish},
    {"intro", clips::intro},
    {"engine", clips::engineLow},
    {"engine_high", clips::engineHigh},
    {"skid", clips::skid},
    {"nitro", clips::nitroBurn},
    {"whoosh", clips::whoosh},
    {"thud", clips::thud},
    {"crash", clips::crash},
    {"splash", clips::splash},
    {"menu_music", clips::menuMusic},
    {"music", clips::raceMusic},
    {"stunt_music", clips::stuntMusic},
    {"level_music", clips::roamMusic},
};

// Older names the scenes use for the same sounds.
const char* canonical(const std::string& name) {
    if (name == "click") return "ui click";
    if (name == "coin") return "coin tick";
    return nullptr;
}

}  // namespace

const std::vector<std::string>& ClipLibrary::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> n;
        for (const Maker& m : kMakers) n.emplace_back(m.name);
        n.emplace_back("click");
        n.emplace_back("coin");
        return n;
    }();
    return all;
}

const AudioClip* ClipLibrary::find(const std::string& asked) const {
    const char* other = canonical(asked);
    const std::string name = other ? other : asked;
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    for (const Maker& m : kMakers)
        if (name == m.name) return &clips_.emplace(name, m.make()).first->second;
    return nullptr;
}

}  // namespace sl
