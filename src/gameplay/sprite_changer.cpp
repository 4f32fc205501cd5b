#include "gameplay/sprite_changer.h"

#include <algorithm>

#include "platform/ui/image.h"

namespace sl {

void SpriteChanger::Start() {
    // The image's name takes the longest sprite name now, so the cycle never asks for memory.
    if (auto* image = gameObject().get<Image>()) {
        size_t longest = 0;
        for (const std::string& s : sprites) longest = std::max(longest, s.size());
        image->sprite.reserve(longest);
    }
    const std::string& name = gameObject().name();
    if (name == "PromoGame1") StartCoroutine(spriteChange1());
    if (name == "PromoGame2") StartCoroutine(spriteChange2());
}

void SpriteChanger::pick(int count) {
    if (sprites.empty()) return;
    // A short list gives its last sprite rather than a read past its end.
    int r = std::min(engine().random().Range(0, count), static_cast<int>(sprites.size()) - 1);
    if (auto* image = gameObject().get<Image>()) image->sprite = sprites[static_cast<size_t>(r)];
}

Routine SpriteChanger::spriteChange1() {
    for (;;) {
        pick(7);
        co_await Wait{2.0};
    }
}

Routine SpriteChanger::spriteChange2() {
    for (;;) {
        pick(4);
        co_await Wait{2.2};
    }
}

}  // namespace sl
