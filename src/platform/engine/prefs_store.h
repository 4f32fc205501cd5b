#pragma once
// The preferences store: the game's only save, a typed map from key to int, float or string.
// A missing key reads as 0, 0.0 or "". Mixed-type reads follow one rule: a float read as an int is
// rounded to the nearest integer (halves away from zero), an int read as a float gives its value,
// and a string read as a number or a number read as a string gives the zero value.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sl {

class PrefsStore {
public:
    using Value = std::variant<int32_t, float, std::string>;
    enum class Type : uint8_t { Int = 0, Float = 1, String = 2 };

    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    std::optional<Type> typeOf(std::string_view key) const;
    const std::map<std::string, Value, std::less<>>& entries() const { return values_; }

    // Store transactions already turned into progress. They are saved together with the values,
    // so a grant and the record that it happened reach the disk in one save. Not keys: the game
    // never sees them, and DeleteAll keeps them.
    bool granted(std::string_view transactionId) const { return grants_.count(transactionId) > 0; }
    void recordGrant(std::string_view transactionId);  // counts as a change
    // Once the store can no longer deliver the transaction the record is not needed; dropping it is
    // not a change of its own (it goes with the next save).
    void forgetGrant(std::string_view transactionId);
    const std::set<std::string, std::less<>>& grants() const { return grants_; }

    // Replaces the whole content (loading a save); does not count as a change.
    void replaceAll(std::map<std::string, Value, std::less<>> values,
                    std::set<std::string, std::less<>> grants = {});
    // Grows with every write; the saver compares it with the version it last wrote.
    uint64_t version() const { return version_; }

private:
    void set(std::string_view key, Value value);
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> grants_;
    uint64_t version_ = 0;
};

}  // namespace sl
