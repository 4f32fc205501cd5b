#pragma once
// The notice a player gets when a save file could not be written (a full disk, a read-only folder,
// a failing disk): "Progress could not be saved" low on the screen for a few seconds, over every
// scene. It neither stops the game nor takes touches. It comes at the first failure and, while
// writes keep failing, at most once a minute; but a purchase whose grant could not be saved is told
// at once, every time one more is waiting, in words that say it is kept and will arrive.
#include <cstddef>

#include "platform/engine/engine.h"

namespace sl {

class StorageNotice {
public:
    static constexpr float kShownSeconds = 4.f;
    static constexpr float kQuietSeconds = 60.f;

    explicit StorageNotice(Engine& engine) : engine_(engine) {}
    // Looks for new failed writes and counts the notice's time down by `seconds` of real time;
    // `purchasesWaiting`: purchases whose grant could not be saved yet.
    void tick(float seconds, size_t purchasesWaiting);
    bool showing() const { return static_cast<bool>(notice_); }

private:
    void show(bool purchaseWaiting);

    Engine& engine_;
    uint64_t failuresSeen_ = 0;
    size_t purchasesTold_ = 0;
    Ref<GameObject> notice_;
    float shownFor_ = 0.f;
    float sinceShown_ = kQuietSeconds;
};

}  // namespace sl
