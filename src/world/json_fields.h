#pragma once
// Reading game data files with errors that name the file and the field, e.g.
// "levels/ground/level03.json: pieces[4].length: expected a number". The first error is kept.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/math.h"

namespace sl {

class JsonFields {
public:
    explicit JsonFields(std::string file) : file_(std::move(file)) {}

    // Reads and parses `path` into a JSON object (no exceptions escape); false with the error set.
    bool load(const std::string& path, nlohmann::json& out);
    // Parses `text` into a JSON object; false with the error set.
    bool parse(const std::string& text, nlohmann::json& out);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }
    // Records a failure at `field`; always returns false.
    bool fail(const std::string& field, const std::string& what);

    // Optional fields: `fallback` when absent, an error when present with the wrong type.
    float number(const nlohmann::json& object, const std::string& at, const char* key, float fallback);
    int integer(const nlohmann::json& object, const std::string& at, const char* key, int fallback);
    bool flag(const nlohmann::json& object, const std::string& at, const char* key, bool fallback);
    std::string text(const nlohmann::json& object, const std::string& at, const char* key,
                     const std::string& fallback);
    Vec3 vec3(const nlohmann::json& object, const std::string& at, const char* key, Vec3 fallback);
    Color color(const nlohmann::json& object, const std::string& at, const char* key, Color fallback);
    // Required fields: an error when absent.
    float requiredNumber(const nlohmann::json& object, const std::string& at, const char* key);
    std::string requiredText(const nlohmann::json& object, const std::string& at, const char* key);
    // An array field (absent: empty when optional, an error when required).
    const nlohmann::json& array(const nlohmann::json& object, const std::string& at, const char* key,
                                bool required);

    // An object holds only the fields of `known`; the first other one (a misspelt "lenght") is an
    // error at that field. Returns ok().
    bool onlyKnown(const nlohmann::json& object, const std::string& at,
                   std::initializer_list<const char*> known);

    static std::string join(const std::string& at, const char* key);
    static std::string index(const std::string& at, size_t i);

private:
    std::string file_;
    std::string error_;
};

}  // namespace sl
