#pragma once
// The player's own tracks, kept in the data folder's "tracks" folder: one file a track
// ("track_0001.track"), written through the durable writer in a checksummed frame like every save.
// A file holds the track as a level file and the best finish of its current version; a finish
// recorded for another version (the track was edited since) is no record of this one.
//
// A file that cannot be used (damaged, not a regular file, too large, a track the level reader
// refuses) is named in the log, set aside as `NAME.damaged` and left out of the list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "world/track_file.h"

namespace sl {

class SaveWriter;

struct TrackRecord {
    uint64_t version = 0;  // the track version the finish was driven on
    float time = 0.f;      // seconds; 0: none
    int stars = 0;
};

struct OwnTrack {
    std::string id;  // "track_0001"
    TrackSpec track;
    TrackRecord best;
    // The best finish of the track as it is now, or nothing.
    std::optional<TrackRecord> record() const;
};

class TrackLibrary {
public:
    // Without a data folder nothing is kept. Saves go through `writer` (at once without one).
    TrackLibrary(std::string dataDir, SaveWriter* writer);

    // Every track, the newest first.
    std::vector<OwnTrack> list() const;
    std::optional<OwnTrack> find(const std::string& id) const;
    // Keeps a new track; its id.
    std::string add(const TrackSpec& track);
    void save(const OwnTrack& track);
    // A copy of a track (with its record) under a new id, named "<name> copy"; empty when there is
    // no such track.
    std::string copy(const std::string& id);
    bool remove(const std::string& id);
    bool rename(const std::string& id, const std::string& name);
    // A track received from someone else: the id of the one kept already with the same name and
    // version, else a new one.
    std::string receive(const TrackSpec& track);
    // Keeps a finish of the track's current version when it beats the record; true when it did.
    bool recordFinish(const std::string& id, float time, int stars);
    // Where the ghost of a track version is kept.
    std::string ghostPath(uint64_t version) const;
    // Removes the ghosts of versions no kept track has any more.
    void pruneGhosts() const;

    bool keeps() const { return !folder_.empty(); }

private:
    std::string pathOf(const std::string& id) const;
    std::string nextId() const;
    void waitForSaves() const;
    std::string folder_;
    SaveWriter* writer_;
};

// A track's file contents and back (tests and the command line read them too).
std::string encodeOwnTrack(const OwnTrack& track);
bool decodeOwnTrack(const std::string& bytes, OwnTrack& out, std::string& error);

}  // namespace sl
