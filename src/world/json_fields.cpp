#include "world/json_fields.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace sl {
namespace {
const nlohmann::json& emptyArray() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}
}  // namespace

bool JsonFields::load(const std::string& path, nlohmann::json& out) {
    std::ifstream in(path);
    if (!in) return fail("file", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), out);
}

bool JsonFields::parse(const std::string& text, nlohmann::json& out) {
    out = nlohmann::json::parse(text, nullptr, false);
    if (out.is_discarded()) return fail("file", "is not valid JSON");
    if (!out.is_object()) return fail("file", "expected an object at the top");
    return true;
}

bool JsonFields::fail(const std::string& field, const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + field + ": " + what;
    return false;
}

bool JsonFields::onlyKnown(const nlohmann::json& object, const std::string& at,
                           std::initializer_list<const char*> known) {
    if (!ok() || !object.is_object()) return ok();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool listed = false;
        for (const char* k : known) listed = listed || it.key() == k;
        if (listed) continue;
        std::string names;
        for (const char* k : known) names += (names.empty() ? "" : ", ") + std::string(k);
        return fail(join(at, it.key().c_str()), "unknown field (expected one of " + names + ")");
    }
    return true;
}

std::string JsonFields::join(const std::string& at, const char* key) {
    return at.empty() ? key : at + "." + key;
}
std::string JsonFields::index(const std::string& at, size_t i) {
    return at + "[" + std::to_string(i) + "]";
}

float JsonFields::number(const nlohmann::json& o, const std::string& at, const char* key, float fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    // A number too large for a float would read as infinity.
    if (!it->is_number() || !std::isfinite(it->get<float>())) {
        fail(join(at, key), "expected a number");
        return fallback;
    }
    return it->get<float>();
}

int JsonFields::integer(const nlohmann::json& o, const std::string& at, const char* key, int fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    constexpr long long kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
    bool fits =
        it->is_number_unsigned()
            ? it->get<unsigned long long>() <= static_cast<unsigned long long>(kHigh)
            : it->is_number_integer() && it->get<long long>() >= kLow && it->get<long long>() <= kHigh;
    if (!fits) {
        fail(join(at, key), "expected a whole number");
        return fallback;
    }
    return it->get<int>();
}

bool JsonFields::flag(const nlohmann::json& o, const std::string& at, const char* key, bool fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_boolean()) {
        fail(join(at, key), "expected true or false");
        return fallback;
    }
    return it->get<bool>();
}

std::string JsonFields::text(const nlohmann::json& o, const std::string& at, const char* key,
                             const std::string& fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_string()) {
        fail(join(at, key), "expected a text");
        return fallback;
    }
    return it->get<std::string>();
}

Vec3 JsonFields::vec3(const nlohmann::json& o, const std::string& at, const char* key, Vec3 fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    auto finite = [](const nlohmann::json& n) { return n.is_number() && std::isfinite(n.get<float>()); };
    if (!it->is_array() || it->size() != 3 || !finite((*it)[0]) || !finite((*it)[1]) || !finite((*it)[2])) {
        fail(join(at, key), "expected three numbers [x, y, z]");
        return fallback;
    }
    return Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

Color JsonFields::color(const nlohmann::json& o, const std::string& at, const char* key, Color fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    std::string s = it->is_string() ? it->get<std::string>() : "";
    if (s.size() != 7 || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        fail(join(at, key), "expected a colour \"#rrggbb\"");
        return fallback;
    }
    return Color::hex(static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)));
}

float JsonFields::requiredNumber(const nlohmann::json& o, const std::string& at, const char* key) {
    if (!o.contains(key)) {
        fail(join(at, key), "missing");
        return 0.f;
    }
    return number(o, at, key, 0.f);
}

std::string JsonFields::requiredText(const nlohmann::json& o, const std::string& at, const char* key) {
    if (!o.contains(key)) {
        fail(join(at, key), "missing");
        return {};
    }
    return text(o, at, key, {});
}

const nlohmann::json& JsonFields::array(const nlohmann::json& o, const std::string& at, const char* key,
                                        bool required) {
    auto it = o.find(key);
    if (it == o.end()) {
        if (required) fail(join(at, key), "missing");
        return emptyArray();
    }
    if (!it->is_array()) {
        fail(join(at, key), "expected a list");
        return emptyArray();
    }
    return *it;
}

}  // namespace sl
