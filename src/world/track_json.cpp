#include "world/track_json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace sl {
namespace {

void field(std::string& out, const char* key, const std::string& value) {
    out += ", \"";
    out += key;
    out += "\": ";
    out += value;
}

void number(std::string& out, const char* key, float value) {
    if (value != 0.f) field(out, key, shortestNumber(value));
}

std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string pieceLine(const TrackPiece& p) {
    std::string out = "{\"type\": " + quoted(pieceTypeName(p.type));
    field(out, "length", shortestNumber(p.length));
    number(out, "turn", p.turn);
    number(out, "rise", p.rise);
    number(out, "bank", p.bank);
    number(out, "width", p.width);
    number(out, "speed", p.speed);
    return out + "}";
}

std::string itemLine(const TrackItem& item) {
    std::string out = "{\"kind\": " + quoted(itemKindName(item.kind));
    field(out, "piece", std::to_string(item.piece));
    number(out, "offset", item.offset);
    number(out, "side", item.side);
    if (item.size != Vec3(0.f))
        field(out, "size",
              "[" + shortestNumber(item.size.x) + ", " + shortestNumber(item.size.y) + ", " +
                  shortestNumber(item.size.z) + "]");
    number(out, "speed", item.speed);
    return out + "}";
}

float defaultStartHeight(TrackEnvironment environment) {
    return environment == TrackEnvironment::Sky ? 80.f : 0.f;
}

}  // namespace

std::string shortestNumber(float value) {
    char text[48];
    if (value == std::trunc(value) && std::abs(value) < 1e7f) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
        return text;
    }
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

std::string trackJson(const TrackSpec& spec) {
    std::string out = "{\n  \"name\": " + quoted(spec.name) + ",\n";
    out += std::string("  \"environment\": \"") +
           (spec.environment == TrackEnvironment::Sky ? "sky" : "ground") + "\",\n";
    out += "  \"theme\": " + quoted(spec.theme) + ",\n";
    out += "  \"width\": " + shortestNumber(spec.width) + ",\n";
    if (spec.startHeight != defaultStartHeight(spec.environment))
        out += "  \"startHeight\": " + shortestNumber(spec.startHeight) + ",\n";
    if (spec.par.known())
        out += "  \"par\": [" + shortestNumber(spec.par.threeStars) + ", " +
               shortestNumber(spec.par.twoStars) + "],\n";
    out += "  \"pieces\": [";
    for (size_t i = 0; i < spec.pieces.size(); ++i)
        out += std::string(i ? ",\n" : "\n") + "    " + pieceLine(spec.pieces[i]);
    out += "\n  ],\n  \"items\": [";
    for (size_t i = 0; i < spec.items.size(); ++i)
        out += std::string(i ? ",\n" : "\n") + "    " + itemLine(spec.items[i]);
    out += spec.items.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

uint64_t trackVersion(const TrackSpec& spec) {
    TrackSpec driven = spec;
    driven.name.clear();
    driven.par = {};
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : trackJson(driven)) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string versionText(uint64_t version) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(version));
    return text;
}

}  // namespace sl
