/*
 * Turns a run's poses into compact samples and a checksummed byte string, and back again. add()
 * packs each pose into `packed_` and puts the unpacked result into `samples_`, so the two grow
 * side by side. encode() wraps `packed_` in a header and checksum; decode() verifies those, then
 * rebuilds `samples_` with the same step arithmetic. at() reads only `samples_`. A change to the
 * bytes written has to be matched in decode().
 */
#include "gameplay/ghost_track.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace sl {
namespace {

constexpr char kMagic[4] = {'S', 'L', 'G', 'H'};
constexpr uint16_t kVersion = 1;
constexpr float kStepUnit = 0.001f;                             // a position step is counted in millimetres
// Steps stay within 32000 either way, so a real one never equals this value, -32768.
constexpr int16_t kJump = std::numeric_limits<int16_t>::min();  // marks a whole position (a revive)
constexpr size_t kHeaderBytes = 4 + 2 + 1 + 1 + 4 + 4 + 7 * 4;
constexpr float kQuarterRange =
    0.70710678f;  // the three smaller parts of a unit quaternion lie within +-1/sqrt(2)

void put(std::string& out, const void* data, size_t n) {
    out.append(static_cast<const char*>(data), n);
}
template <class T>
void put(std::string& out, T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));  // the file is little-endian, as every target is
    put(out, bytes, sizeof(T));
}

// A read past the end returns zero, leaves `at` where it was and clears `ok` for good, so a caller
// can make several reads and test once.
struct Reader {
    const std::string& bytes;
    size_t at = 0;
    bool ok = true;
    template <class T>
    T get() {
        T value{};
        if (at + sizeof(T) > bytes.size()) {
            ok = false;
            return value;
        }
        std::memcpy(&value, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return value;
    }
};

uint32_t checksum(const char* data, size_t n) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<uint8_t>(data[i])) * 16777619u;
    return h;
}

// The smallest three parts of the rotation in ten bits each, and which part was left out.
uint32_t packRotation(Quat q) {
    q = glm::normalize(q);
    float c[4] = {q.w, q.x, q.y, q.z};
    int largest = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(c[i]) > std::fabs(c[largest])) largest = i;
    // q and -q are the same rotation, so flipping the signs to make the omitted part positive lets
    // unpackRotation take the positive root.
    float sign = c[largest] < 0.f ? -1.f : 1.f;
    uint32_t packed = static_cast<uint32_t>(largest) << 30;
    int shift = 20;
    for (int i = 0; i < 4; ++i) {
        if (i == largest) continue;
        float v = std::clamp(c[i] * sign / kQuarterRange, -1.f, 1.f);
        // Maps -1..1 to 0..1023. Zero falls on 511.5 and rounds to 512, which unpacks to about
        // 0.0007, so the identity rotation comes back very slightly turned.
        packed |= static_cast<uint32_t>(std::lround((v * 0.5f + 0.5f) * 1023.f)) << shift;
        shift -= 10;
    }
    return packed;
}

Quat unpackRotation(uint32_t packed) {
    int largest = static_cast<int>(packed >> 30);
    float c[4];
    float sum = 0.f;
    int shift = 20;
    for (int i = 0; i < 4; ++i) {
        if (i == largest) continue;
        float v = (static_cast<float>((packed >> shift) & 1023u) / 1023.f * 2.f - 1.f) * kQuarterRange;
        c[i] = v;
        sum += v * v;
        shift -= 10;
    }
    // The squares can add up to more than 1 (three parts at full range give 1.5), and the root of
    // a negative number would be NaN.
    c[largest] = std::sqrt(std::max(0.f, 1.f - sum));
    return glm::normalize(Quat(c[0], c[1], c[2], c[3]));
}

}  // namespace

GhostPose GhostTrack::at(float seconds) const {
    if (samples_.empty()) return {};
    float index = std::max(0.f, seconds * kSampleRate);
    size_t i = static_cast<size_t>(index);
    // At 0.25 s the index is 7.5, so the pose lies halfway between samples 7 and 8. The last
    // sample has no successor and is returned as it is.
    if (i + 1 >= samples_.size()) return samples_.back();
    float t = index - static_cast<float>(i);
    const GhostPose& a = samples_[i];
    const GhostPose& b = samples_[i + 1];
    return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t)};
}

void GhostTrack::add(const GhostPose& pose) {
    uint32_t rotation = packRotation(pose.rotation);
    if (samples_.empty()) {
        samples_.push_back({pose.position, unpackRotation(rotation)});
        return;
    }
    // The step is measured from the stored, rounded position, so rounding errors don't add up: a
    // move of 12.4 mm is kept as 12, and the missing 0.4 goes into the next step.
    Vec3 from = samples_.back().position;
    Vec3 steps = (pose.position - from) / kStepUnit;
    bool jump = false;
    // The negated comparison makes NaN count as a jump too, so the int16_t cast below only sees
    // values that fit. The limit is 32 m between samples.
    for (int k = 0; k < 3; ++k) jump = jump || !(std::fabs(steps[k]) < 32000.f);
    Vec3 position;
    if (jump) {
        put(packed_, kJump);
        for (int k = 0; k < 3; ++k) put(packed_, pose.position[k]);
        position = pose.position;
    } else {
        for (int k = 0; k < 3; ++k) {
            auto step = static_cast<int16_t>(std::lround(steps[k]));
            put(packed_, step);
            position[k] = from[k] + static_cast<float>(step) * kStepUnit;
        }
    }
    put(packed_, rotation);
    samples_.push_back({position, unpackRotation(rotation)});
}

std::string GhostTrack::encode() const {
    std::string out;
    put(out, kMagic, 4);
    put(out, kVersion);
    put(out, static_cast<uint8_t>(carIndex));
    put(out, static_cast<uint8_t>(kSampleRate));
    put(out, finishTime);
    put(out, static_cast<uint32_t>(samples_.size()));
    GhostPose first = samples_.empty() ? GhostPose{} : samples_.front();
    for (int k = 0; k < 3; ++k) put(out, first.position[k]);
    for (float c : {first.rotation.w, first.rotation.x, first.rotation.y, first.rotation.z}) put(out, c);
    out += packed_;
    put(out, checksum(out.data(), out.size()));
    return out;
}

std::optional<GhostTrack> GhostTrack::decode(const std::string& bytes, std::string& error) {
    auto fail = [&error](const std::string& why) -> std::optional<GhostTrack> {
        error = why;
        return std::nullopt;
    };
    if (bytes.size() < kHeaderBytes + 4) return fail("too short for a ghost track");
    if (bytes.size() > kMaxFileBytes) return fail("larger than a ghost track can be");
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("not a ghost track (magic)");
    uint32_t stored;
    std::memcpy(&stored, bytes.data() + bytes.size() - 4, 4);
    // Checked before the fields are read, so a damaged file is reported as such and not as an odd
    // version or count.
    if (stored != checksum(bytes.data(), bytes.size() - 4)) return fail("damaged (checksum)");
    Reader r{bytes, 4};
    if (r.get<uint16_t>() != kVersion) return fail("an unknown version");
    GhostTrack track;
    track.carIndex = r.get<uint8_t>();
    if (r.get<uint8_t>() != static_cast<uint8_t>(kSampleRate)) return fail("an unknown sample rate");
    track.finishTime = r.get<float>();
    if (!(track.finishTime > 0.f) || !std::isfinite(track.finishTime)) return fail("no finish time");
    uint32_t count = r.get<uint32_t>();
    if (count == 0) return fail("no samples");
    GhostPose first;
    for (int k = 0; k < 3; ++k) first.position[k] = r.get<float>();
    float c[4];
    for (float& v : c) v = r.get<float>();
    first.rotation = glm::normalize(Quat(c[0], c[1], c[2], c[3]));
    track.samples_.push_back(first);
    const size_t end = bytes.size() - 4;
    // Nothing is reserved from `count`, so a huge value simply fails once the bytes run out. A
    // sample takes 10 bytes, or 18 when it is a jump.
    while (track.samples_.size() < count) {
        if (r.at >= end) return fail("fewer samples than its header says");
        GhostPose pose;
        int16_t dx = r.get<int16_t>();
        if (dx == kJump) {
            for (int k = 0; k < 3; ++k) pose.position[k] = r.get<float>();
        } else {
            Vec3 from = track.samples_.back().position;
            // A braced list is evaluated left to right, so y is read before z.
            int16_t steps[3] = {dx, r.get<int16_t>(), r.get<int16_t>()};
            for (int k = 0; k < 3; ++k) pose.position[k] = from[k] + static_cast<float>(steps[k]) * kStepUnit;
        }
        pose.rotation = unpackRotation(r.get<uint32_t>());
        // Reader alone would let a sample run into the trailing checksum, hence the test against
        // `end`.
        if (!r.ok || r.at > end) return fail("fewer samples than its header says");
        track.samples_.push_back(pose);
    }
    if (r.at != end) return fail("more bytes than its samples");
    // Kept as read, so the track can be encoded again or extended with add().
    track.packed_ = bytes.substr(kHeaderBytes, end - kHeaderBytes);
    return track;
}

std::string ghostFilePath(const std::string& dataDir, bool stuntMode, int levelIndex) {
    char name[40];
    // Level index 0 in race mode gives "ghost_race_01.dat".
    std::snprintf(name, sizeof name, "ghost_%s_%02d.dat", stuntMode ? "stunt" : "race", levelIndex + 1);
    return dataDir + "/" + name;
}

}  // namespace sl
