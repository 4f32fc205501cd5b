#include "app/track_codes.h"

#include <cstdio>

#include "core/across_scenes.h"
#include "core/scene_names.h"
#include "menus/my_tracks_controller.h"
#include "world/share_code.h"
#include "world/track_builder.h"
#include "world/track_check.h"
#include "world/track_library.h"

namespace sl {

int printShareCode(const std::string& path) {
    TrackSpec track;
    std::string error;
    if (!readTrackFile(path, trackDisplayName(path), track, error)) {
        std::fprintf(stderr, "stuntline: %s\n", error.c_str());
        return 1;
    }
    if (!track.par.known()) {
        TrackVerdict verdict = checkTrack(track);
        if (!verdict.finished) {
            std::fprintf(stderr, "stuntline: %s is not shared: %s\n", path.c_str(), verdict.message.c_str());
            return 1;
        }
        track.par = verdict.par;
    }
    std::printf("%s\n", shareCode(track).c_str());
    return 0;
}

bool openTrackReads(const std::string& code) {
    TrackSpec track;
    std::string error;
    if (readShareCode(code, track, error)) return true;
    std::fprintf(stderr, "stuntline: --open-track: %s\n", error.c_str());
    return false;
}

bool startOnTrackCode(EngineHost& engine, const AppOptions& options) {
    const bool link = !options.openTrack;
    TrackSpec track;
    std::string error;
    if (!readShareCode(link ? options.trackLink.value_or("") : *options.openTrack, track, error)) {
        if (!link) {
            std::fprintf(stderr, "stuntline: --open-track: %s\n", error.c_str());
            return false;
        }
        MyTracksController::notice = error;
        engine.StartWith(*engine.scenes().indexOf(scene_names::kMyTracks));
        return true;
    }
    TrackLibrary library(engine.config().dataDir, engine.saveWriter());
    std::string id = library.receive(track);
    AcrossScenes::ownTrack = OwnTrackPlay{track, id, 0, false};
    engine.StartWith(*engine.scenes().indexOf(scene_names::kPlayTrack));
    return true;
}

}  // namespace sl
