#include "world/track_library.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/engine/durable_file.h"
#include "platform/engine/log.h"
#include "platform/engine/save_writer.h"
#include "world/track_json.h"

namespace sl {
namespace {

constexpr char kMagic[] = "SLTRACK1";
constexpr uint32_t kVersion = 1;
constexpr size_t kMaxFileBytes = 256u << 10;
constexpr const char* kSuffix = ".track";
constexpr const char* kGhostPrefix = "ghost_";

bool isTrackFile(const std::string& name) {
    return name.rfind("track_", 0) == 0 && name.size() > 6 + 6 &&
           name.compare(name.size() - 6, 6, kSuffix) == 0;
}

std::string idOf(const std::string& fileName) {
    return fileName.substr(0, fileName.size() - 6);
}

std::vector<std::string> fileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::optional<TrackRecord> OwnTrack::record() const {
    if (best.time <= 0.f || best.version != trackVersion(track)) return std::nullopt;
    return best;
}

std::string encodeOwnTrack(const OwnTrack& track) {
    std::string best = "{\"version\": \"" + versionText(track.best.version) +
                       "\", \"time\": " + shortestNumber(track.best.time) +
                       ", \"stars\": " + std::to_string(track.best.stars) + "}";
    std::string payload = "{\n\"best\": " + best + ",\n\"track\": " + trackJson(track.track) + "}\n";
    return durable::frame(kMagic, kVersion, payload);
}

bool decodeOwnTrack(const std::string& bytes, OwnTrack& out, std::string& error) {
    auto framed = durable::unframe(bytes, kMagic, &error);
    if (!framed) return false;
    nlohmann::json root = nlohmann::json::parse(framed->payload, nullptr, false);
    if (!root.is_object() || !root.contains("track") || !root["track"].is_object()) {
        error = "holds no track";
        return false;
    }
    TrackSpec track;
    if (!parseTrack(root["track"].dump(), "track", track, error)) return false;
    TrackRecord best;
    const nlohmann::json& b = root.value("best", nlohmann::json::object());
    if (b.is_object() && b.value("version", nlohmann::json()).is_string() &&
        b.value("time", nlohmann::json()).is_number() &&
        b.value("stars", nlohmann::json()).is_number_integer()) {
        best.version = std::strtoull(b["version"].get<std::string>().c_str(), nullptr, 16);
        best.time = b["time"].get<float>();
        best.stars = std::clamp(b["stars"].get<int>(), 0, 3);
    }
    out.track = std::move(track);
    out.best = best;
    return true;
}

TrackLibrary::TrackLibrary(std::string dataDir, SaveWriter* writer) : writer_(writer) {
    if (dataDir.empty()) return;
    folder_ = dataDir + "/tracks";
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
}

std::string TrackLibrary::pathOf(const std::string& id) const {
    return folder_ + "/" + id + kSuffix;
}

void TrackLibrary::waitForSaves() const {
    if (writer_) writer_->waitIdle();
}

std::vector<OwnTrack> TrackLibrary::list() const {
    std::vector<OwnTrack> out;
    if (!keeps()) return out;
    waitForSaves();
    for (const std::string& name : fileNames(folder_))
        if (isTrackFile(name))
            if (auto t = find(idOf(name))) out.push_back(std::move(*t));
    std::reverse(out.begin(), out.end());
    return out;
}

std::optional<OwnTrack> TrackLibrary::find(const std::string& id) const {
    if (!keeps() || id.empty() || id.find('/') != std::string::npos) return std::nullopt;
    waitForSaves();
    const std::string path = pathOf(id);
    durable::ReadResult file = durable::read(path, kMaxFileBytes);
    if (file.status == durable::ReadStatus::Missing) return std::nullopt;
    OwnTrack track;
    track.id = id;
    std::string error = file.problem;
    if (file.status == durable::ReadStatus::Ok && decodeOwnTrack(file.bytes, track, error)) return track;
    auto kept = durable::setAside(path);
    log::warn("my tracks: ", path, " ", error, kept ? "; kept as " + *kept : std::string(),
              "; it is left out");
    return std::nullopt;
}

std::string TrackLibrary::nextId() const {
    int highest = 0;
    for (const std::string& name : fileNames(folder_))
        if (name.rfind("track_", 0) == 0) highest = std::max(highest, std::atoi(name.c_str() + 6));
    char id[32];
    std::snprintf(id, sizeof id, "track_%04d", highest + 1);
    return id;
}

void TrackLibrary::save(const OwnTrack& track) {
    if (!keeps()) return;
    std::string path = pathOf(track.id), bytes = encodeOwnTrack(track);
    auto job = [path, bytes] {
        durable::WriteResult r = durable::write(path, bytes);
        if (!r.ok) log::warn("my tracks: could not save ", path, ": ", r.error);
        return r.ok;
    };
    if (writer_)
        writer_->submit(path, job);
    else
        job();
}

std::string TrackLibrary::add(const TrackSpec& track) {
    if (!keeps()) return {};
    waitForSaves();
    OwnTrack own;
    own.id = nextId();
    own.track = track;
    save(own);
    return own.id;
}

std::string TrackLibrary::copy(const std::string& id) {
    auto original = find(id);
    if (!original) return {};
    OwnTrack twin = *original;
    twin.track.name = twin.track.name.substr(0, TrackLimits::kNameBytes - 5) + " copy";
    twin.id = nextId();
    save(twin);
    return twin.id;
}

bool TrackLibrary::remove(const std::string& id) {
    auto track = find(id);
    if (!track) return false;
    std::error_code ec;
    std::filesystem::remove(pathOf(id), ec);
    pruneGhosts();
    return !ec;
}

bool TrackLibrary::rename(const std::string& id, const std::string& name) {
    auto track = find(id);
    if (!track || name.empty() || name.size() > TrackLimits::kNameBytes) return false;
    track->track.name = name;
    save(*track);
    return true;
}

std::string TrackLibrary::receive(const TrackSpec& track) {
    const uint64_t version = trackVersion(track);
    for (const OwnTrack& kept : list())
        if (kept.track.name == track.name && trackVersion(kept.track) == version) return kept.id;
    return add(track);
}

bool TrackLibrary::recordFinish(const std::string& id, float time, int stars) {
    auto track = find(id);
    if (!track || time <= 0.f) return false;
    auto now = track->record();
    if (now && now->time <= time) return false;
    track->best = {trackVersion(track->track), time, stars};
    save(*track);
    return true;
}

std::string TrackLibrary::ghostPath(uint64_t version) const {
    return keeps() ? folder_ + "/" + kGhostPrefix + versionText(version) + ".dat" : std::string();
}

void TrackLibrary::pruneGhosts() const {
    if (!keeps()) return;
    std::vector<std::string> wanted;
    for (const OwnTrack& t : list()) wanted.push_back(ghostPath(trackVersion(t.track)));
    for (const std::string& name : fileNames(folder_)) {
        if (name.rfind(kGhostPrefix, 0) != 0 || name.size() < 4 ||
            name.compare(name.size() - 4, 4, ".dat") != 0)
            continue;
        std::string path = folder_ + "/" + name;
        if (std::find(wanted.begin(), wanted.end(), path) != wanted.end()) continue;
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
}

}  // namespace sl
