#include "platform/audio/clip_library.h"

#include <algorithm>

#include "platform/audio/generated_clips.h"

namespace sl {
namespace {

struct Maker {
    const char* name;
    AudioClip (*make)();
    bool longClip;  // tens of milliseconds to make: worth a thread where there is one
};

const Maker kMakers[] = {
    {"ui click", clips::uiClick, false},
    {"coin tick", clips::coinTick, false},
    {"star", clips::star, false},
    {"finish", clips::finish, false},
    {"intro", clips::intro, false},
    {"engine", clips::engineLow, true},
    {"engine_high", clips::engineHigh, true},
    {"skid", clips::skid, false},
    {"nitro", clips::nitroBurn, false},
    {"whoosh", clips::whoosh, false},
    {"thud", clips::thud, false},
    {"crash", clips::crash, false},
    {"splash", clips::splash, false},
    {"menu_music", clips::menuMusic, true},
    {"music", clips::raceMusic, true},
    {"stunt_music", clips::stuntMusic, true},
    {"level_music", clips::roamMusic, true},
};

// Older names the scenes use for the same sounds.
const char* canonical(const std::string& name) {
    if (name == "click") return "ui click";
    if (name == "coin") return "coin tick";
    return nullptr;
}

const Maker* makerOf(const std::string& name) {
    for (const Maker& m : kMakers)
        if (name == m.name) return &m;
    return nullptr;
}

}  // namespace

ClipLibrary::ClipLibrary(Making making) {
    if (making == Making::OnDemand) return;
    // The menu's music first (the first scene that plays), then the levels' sounds.
    for (const char* name : {"menu_music", "engine", "engine_high", "music", "stunt_music", "level_music"})
        pending_.emplace_back(name);
    maker_ = std::thread([this] { makeLongOnes(); });
}

ClipLibrary::~ClipLibrary() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    if (maker_.joinable()) maker_.join();
}

void ClipLibrary::makeLongOnes() {
    for (;;) {
        std::string name;
        {
            std::lock_guard lock(mutex_);
            if (stop_ || pending_.empty()) return;
            name = pending_.front();
        }
        AudioClip clip = makerOf(name)->make();
        {
            std::lock_guard lock(mutex_);
            clips_.emplace(name, std::move(clip));
            pending_.erase(pending_.begin());
        }
        made_.notify_all();
    }
}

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

const AudioClip* ClipLibrary::find(const std::string& name) const {
    return lookUp(name, true);
}

const AudioClip* ClipLibrary::findIfReady(const std::string& name) const {
    return lookUp(name, false);
}

const AudioClip* ClipLibrary::lookUp(const std::string& asked, bool wait) const {
    const char* other = canonical(asked);
    const std::string name = other ? other : asked;
    std::unique_lock lock(mutex_);
    auto inBackground = [&] { return std::find(pending_.begin(), pending_.end(), name) != pending_.end(); };
    if (inBackground()) {
        if (!wait) return nullptr;
        made_.wait(lock, [&] { return !inBackground(); });
    }
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    const Maker* maker = makerOf(name);
    if (!maker) return nullptr;
    lock.unlock();
    AudioClip clip = maker->make();
    lock.lock();
    return &clips_.emplace(name, std::move(clip)).first->second;
}

}  // namespace sl
