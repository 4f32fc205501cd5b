#pragma once
// How finely the 3D scene is drawn on a device that cannot keep up: when frames miss the display's
// pace for a few seconds, the scene's render scale steps down (the UI is always drawn at full size);
// when they keep it with time to spare for a while, it steps back up. A step up that soon brings the
// misses back makes the next try wait twice as long, so the scale does not swing between two steps.
// The scale never goes below `Tuning::lowest` (the picture stays readable).
#include <algorithm>

namespace sl {

class RenderScaleGovernor {
public:
    struct Tuning {
        double window = 1.0;     // seconds of frames judged together
        double missAfter = 1.6;  // a frame later than this many display periods missed its pace
        double slowShare = 0.2;  // a window with this share of misses or more is slow
        int slowWindows = 2;     // slow windows in a row that step the scale down
        double spareWork = 0.6;  // a window is easy when it misses nothing and works at most this
                                 // share of a period a frame
        int easyWindows = 4;     // easy windows in a row that step the scale up (doubled on a
                                 // failed try, up to `patienceCap`)
        int patienceCap = 32;
        int settledWindows = 30;  // a step up that stands this long resets the patience
        float step = 0.8f;        // the scale is multiplied (down) or divided (up) by this
        float lowest = 0.5f;
        double longestFrame = 0.25;  // longer frames (a scene load, a page shown again) are not pace
    };

    // One frame: `interval` seconds after the one before, `work` seconds of it the game's own, at a
    // cap of one frame every `capPeriod` seconds. The display's own period is taken as the shortest
    // interval seen (never shorter than the cap), so a display slower than the cap (a phone saving
    // power at 30 Hz from the start) is no reason to draw coarser; a phone that cannot keep pace
    // however little it draws stays at the lowest scale.
    void frame(double interval, double work, double capPeriod);
    // The share of the quality's render scale to draw the 3D scene at: 1 down to `lowest`.
    float scale() const { return scale_; }

private:
    void closeWindow();
    double displayPeriod(double capPeriod) const {
        return windowShortest_ < shortest_ ? std::max(capPeriod, windowShortest_)
                                           : std::max(capPeriod, shortest_);
    }
    void stepDown();
    void stepUp();

    Tuning tuning_;
    float scale_ = 1.f;
    // The window being gathered.
    double windowTime_ = 0, windowWork_ = 0, windowShortest_ = 1e9;
    int windowFrames_ = 0, windowMisses_ = 0;
    double shortest_ = 1e9;  // the shortest interval of the windows so far: the display's period
    int slowInARow_ = 0, easyInARow_ = 0;
    int patience_ = 0;      // easy windows a step up waits for (0: tuning's)
    int sinceStepUp_ = -1;  // windows since the last step up (-1: none pending judgement)
};

// Whether the target lets the frames' pace set the 3D scene's scale (the browser, where the page
// cannot choose the phone it runs on; a target file, targets/*/render_scale.cpp).
bool targetAdaptsRenderScale();

}  // namespace sl
