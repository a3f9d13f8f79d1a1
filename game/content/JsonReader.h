#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/content/ContentError.h"
#include "game/core/EnumNames.h"

namespace game {

// Reads one JSON object of a content file strictly: every field asked for must be there with
// the right type, and Finish() rejects any field nobody asked for. Errors name the file and the
// field path ("PlayerParams.BaseSpeed").
class JsonReader {
public:
    JsonReader(const nlohmann::json& object, std::string file, std::string path);

    void Read(const char* key, float& out);
    void Read(const char* key, int& out);
    void Read(const char* key, bool& out);
    void Read(const char* key, std::string& out);
    void Read(const char* key, glm::vec2& out);
    void Read(const char* key, glm::vec3& out);
    void Read(const char* key, glm::vec4& out);

    template <typename E, size_t N>
    void Read(const char* key, E& out, const EnumNames<E, N>& names) {
        const nlohmann::json& v = Field(key);
        if (!v.is_string()) Fail(key, "expected a name, found " + TypeOf(v));
        const auto parsed = names.Parse(v.get<std::string>());
        if (!parsed) Fail(key, "unknown name \"" + v.get<std::string>() + "\"");
        out = *parsed;
    }

    bool Has(const char* key) const { return object_.contains(key); }

    // A nested object, read with the same rules.
    JsonReader Object(const char* key);
    // Calls `each` with a reader for every element of an array of objects.
    void Objects(const char* key, const std::function<void(JsonReader&)>& each);
    // The raw array, for arrays of plain values.
    const nlohmann::json& Array(const char* key);

    void Finish();

    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
    std::string PathOf(const std::string& key) const;
    const std::string& file() const { return file_; }

    static std::string TypeOf(const nlohmann::json& v);
    // Parses a whole file into a reader for its top-level object.
    static nlohmann::json ParseFile(const std::string& path, const std::string& displayName);

private:
    const nlohmann::json& Field(const char* key);
    glm::vec4 Vector(const char* key, int size);

    const nlohmann::json& object_;
    std::string file_;
    std::string path_;
    std::set<std::string> seen_;
};

}  // namespace game
