#pragma once
// How many pixels the game draws for its window. Each target has its own (targets/<target>/
// drawable_size.cpp): the desktop takes the window's full pixel size (high-DPI screens included);
// the browser sizes the page's canvas to its CSS size times the device pixel ratio capped at
// kMaxPixelRatio and at kMaxPixels, so a phone at ratio 3 does not shade 9x the pixels.
#include <SDL.h>

namespace sl {

constexpr double kMaxPixelRatio = 1.5;
constexpr double kMaxPixels = 1920.0 * 1080.0;

// Whether swaps wait for the display's refresh. The browser always presents on its animation frame,
// so there it changes nothing.
void setVsync(bool on);
// The drawable size in pixels, kept in step with the window's size.
void fitDrawable(SDL_Window* window, int& width, int& height);
// How many drawn pixels make a point, the unit touch guidelines count in: a window coordinate on
// the desktop (2 on a high-DPI screen), a CSS pixel in the browser.
float pixelsPerPoint(SDL_Window* window, int drawableWidth);
// The size in pixels for a CSS size and pixel ratio under both caps.
void cappedCanvasSize(double cssWidth, double cssHeight, double pixelRatio, int& width, int& height);

}  // namespace sl
