#include "platform/audio/clip_library.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/clip_thread.h"
#include "platform/audio/generated_clips.h"

namespace sl {

std::vector<float> AudioClip::floats() const {
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = at(i);
    return out;
}

// Clamping first keeps the result inside 16 bits: 2.0 is stored as 32767, and 0.5 gives 16383.5,
// which rounds to 16384.
void AudioClip::setSamples(const std::vector<float>& values) {
    samples.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(values[i], -1.f, 1.f) * 32767.f));
}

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
    // Made ahead, before anybody asks: the car's loops, a second each. A music track (a megabyte)
    // is made once a scene asks for it.
    for (const char* name : {"engine", "engine_high"}) rest_.emplace_back(name);
    maker_ = std::thread([this] { makeLongOnes(); });
}

ClipLibrary::~ClipLibrary() {
    {
        // Setting the flag under the lock means the worker cannot miss it between testing its
        // condition and going to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    work_.notify_all();
    if (maker_.joinable()) maker_.join();
}

void ClipLibrary::makeLongOnes() {
    bool lowered = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return stop_ || !asked_.empty() || (restAllowed_ && !rest_.empty()); });
        if (stop_) return;
        const bool asked = !asked_.empty();
        if (asked) {
            making_ = asked_.front();
            asked_.pop_front();
        } else {
            making_ = rest_.front();
            rest_.erase(rest_.begin());
        }
        lock.unlock();
        if (!asked && !lowered) {
            lowerThisThreadsPriority();
            lowered = true;
        }
        AudioClip clip = makerOf(making_)->make();
        lock.lock();
        clips_.emplace(making_, std::move(clip));
        madeInOrder_.push_back(making_);
        making_.clear();
        made_.notify_all();
    }
}

void ClipLibrary::makeTheRest() {
    {
        std::lock_guard lock(mutex_);
        restAllowed_ = true;
    }
    work_.notify_all();
}

std::vector<std::string> ClipLibrary::madeInOrder() const {
    std::lock_guard lock(mutex_);
    return madeInOrder_;
}

bool ClipLibrary::askLocked(const std::string& name) const {
    if (!making_.empty() && name == making_) return true;
    if (std::find(asked_.begin(), asked_.end(), name) != asked_.end()) return true;
    if (!maker_.joinable() || clips_.count(name) > 0) return false;
    const Maker* maker = makerOf(name);
    if (!maker || !maker->longClip) return false;
    auto it = std::find(rest_.begin(), rest_.end(), name);
    if (it != rest_.end()) rest_.erase(it);
    asked_.push_back(name);
    work_.notify_all();
    return true;
}

void ClipLibrary::prepare(const std::string& name) const {
    std::lock_guard lock(mutex_);
    askLocked(name);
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
    if (askLocked(name)) {
        if (!wait) return nullptr;
        // Waiting releases the lock so that the worker can store its result. The test is by name
        // because made_ is signalled for each finished clip, not just this one.
        made_.wait(lock, [&] { return clips_.count(name) > 0; });
    }
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    const Maker* maker = makerOf(name);
    if (!maker) return nullptr;
    // The lock is dropped while the clip is made so other threads are not held up. If another
    // caller stored the same clip meanwhile, emplace keeps that one and returns it, leaving
    // pointers already handed out valid.
    lock.unlock();
    AudioClip clip = maker->make();
    lock.lock();
    return &clips_.emplace(name, std::move(clip)).first->second;
}

}  // namespace sl
