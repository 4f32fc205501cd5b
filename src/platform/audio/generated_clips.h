#pragma once
// The makers of the game's generated clips (the clip library calls them on first use).
#include "platform/audio/clip_library.h"

namespace sl::clips {

// Interface and rewards.
AudioClip uiClick();
AudioClip coinTick();
AudioClip star();
AudioClip finish();
AudioClip intro();

// The car: two engine layers (low and high revs, seamless one-second loops whose pitch follows the
// engine speed), tyre screech (a loop), the nitro burn (a loop) and its whoosh, landing thud, crash
// and splash.
AudioClip engineLow();
AudioClip engineHigh();
AudioClip skid();
AudioClip nitroBurn();
AudioClip whoosh();
AudioClip thud();
AudioClip crash();
AudioClip splash();

// Music, seamless loops: the menus, the first racing mode, the stunt mode and free roam.
AudioClip menuMusic();
AudioClip raceMusic();
AudioClip stuntMusic();
AudioClip roamMusic();

}  // namespace sl::clips
