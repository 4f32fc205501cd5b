#pragma once
// One music at a time. Each music source carries a MusicFade, which fades it in when its screen
// opens. A music that outlives its screen (the menus' music, `givesWay`) fades out while a screen
// with a music of its own is open, and back in once that screen is left. Fades run on real time, so
// a paused or slowed game still fades.
#include "platform/engine/component.h"

namespace sl {

class MusicFade : public Component {
public:
    bool givesWay = false;
    float seconds = 0.6f;  // real seconds from silence to full, and back

    void OnEnable() override;  // the music starts silent and fades in
    void Update() override;

private:
    bool anotherScreenMusic();
};

}  // namespace sl
