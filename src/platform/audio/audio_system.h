#pragma once
// Sound for the window: the mixer's stream queued on an SDL audio device from the main thread. With
// no audio device (none present, or a driver that cannot start) the game runs silent.
#include <cstdint>
#include <memory>

#include "platform/audio/mixer.h"
#include "platform/engine/engine_system.h"

namespace sl {

class AudioSystem : public EngineSystem {
public:
    // Never fails: without a device the system keeps the sources in step and plays nothing. With
    // `backgroundClips`, the long clips (music, engine loops) are synthesised on a thread of their own,
    // so no frame waits for them: a scene's own first, as soon as it is built, the engine loops once
    // the first frame is out (this system runs after the renderer's; see clip_library.h).
    static std::unique_ptr<AudioSystem> open(bool backgroundClips = false);
    ~AudioSystem() override;

    void sceneLoaded(Engine& engine) override;
    void lateFrame(Engine& engine) override;
    bool hasDevice() const { return device_ != 0; }
    const Mixer& mixer() const { return *mixer_; }
    const ClipLibrary& clips() const { return *clips_; }

private:
    AudioSystem() = default;
    std::unique_ptr<ClipLibrary> clips_;
    std::unique_ptr<Mixer> mixer_;
    uint32_t device_ = 0;  // the SDL audio device, 0 for none
    int rate_ = 44100;
    std::vector<float> buffer_;
    bool restOfTheClipsAsked_ = false;
};

}  // namespace sl
