#include "platform/engine/prefs_store.h"

#include <cmath>

namespace sl {

int PrefsStore::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
    if (auto* f = std::get_if<float>(&it->second)) {
        // NaN compares false with both limits below and would otherwise reach the cast, which is
        // undefined for it.
        if (!std::isfinite(*f)) return 0;
        double r = std::round(static_cast<double>(*f));  // halves away from zero
        // The check is done in double because float cannot hold 2147483647 exactly. A stored 2.5
        // gives 3, -2.5 gives -3, and 3e9 is out of range and gives 0.
        if (r > 2147483647.0 || r < -2147483648.0) return 0;
        return static_cast<int>(r);
    }
    return 0;
}

float PrefsStore::GetFloat(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0.f;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    // Large ints can lose precision here: 16777217 reads as 16777216.
    if (auto* i = std::get_if<int32_t>(&it->second)) return static_cast<float>(*i);
    return 0.f;
}

std::string PrefsStore::GetString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return {};
}

void PrefsStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    ++version_;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    set(key, static_cast<int32_t>(value));
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    set(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string value) {
    set(key, std::move(value));
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting a missing key is not a change, whereas DeleteAll raises the version even on an
    // empty store.
    if (it == values_.end()) return;
    values_.erase(it);
    ++version_;
}

void PrefsStore::DeleteAll() {
    values_.clear();
    ++version_;
}

std::optional<PrefsStore::Type> PrefsStore::typeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // Works because Type numbers its members in the order of Value's alternatives.
    return static_cast<Type>(it->second.index());
}

void PrefsStore::recordGrant(std::string_view transactionId) {
    // emplace reports whether the id was new, so recording the same grant twice counts as one
    // change.
    if (grants_.emplace(transactionId).second) ++version_;
}

void PrefsStore::forgetGrant(std::string_view transactionId) {
    if (auto it = grants_.find(transactionId); it != grants_.end()) grants_.erase(it);
}

void PrefsStore::replaceAll(std::map<std::string, Value, std::less<>> values,
                            std::set<std::string, std::less<>> grants) {
    values_ = std::move(values);
    grants_ = std::move(grants);
}

}  // namespace sl
