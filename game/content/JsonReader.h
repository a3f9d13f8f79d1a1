#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/content/ContentError.h"
#include "game/content/Range.h"
#include "game/core/EnumNames.h"

namespace game {

// Reads one JSON object of a content file strictly: every field asked for must be there with
// the right type, and Finish() rejects any field nobody asked for. Errors name the file, the
// field path ("PlayerParams.BaseSpeed", "propKinds[4 \"barrel\"].radius"), the value found and
// what was expected.
//
// Numbers are checked for sense as well as for shape: a float must be finite as a float (1e300
// is not), and a reader that passes a Range gets only values inside it.
class JsonReader {
public:
    JsonReader(const nlohmann::json& object, std::string file, std::string path);

    void Read(const char* key, float& out);
    void Read(const char* key, int& out);
    void Read(const char* key, float& out, const Range& range);
    void Read(const char* key, int& out, const Range& range);
    void Read(const char* key, bool& out);
    void Read(const char* key, std::string& out);
    void Read(const char* key, glm::vec2& out);
    void Read(const char* key, glm::vec3& out);
    void Read(const char* key, glm::vec4& out);
    // Every component within `each`.
    void Read(const char* key, glm::vec2& out, const Range& each);
    void Read(const char* key, glm::vec3& out, const Range& each);
    void Read(const char* key, glm::vec4& out, const Range& each);
    // An RGBA colour, every channel in 0..1.
    void ReadColor(const char* key, glm::vec4& out);
    // A string that must not be empty: ids, names, keys.
    void ReadName(const char* key, std::string& out);
    // A mesh id the app's mesh library draws (see MeshIds.h), checked headless too.
    void ReadMesh(const char* key, std::string& out);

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
    // Calls `each` with a reader for every element of an array of objects; an array shorter
    // than `atLeast` is refused.
    void Objects(const char* key, const std::function<void(JsonReader&)>& each, size_t atLeast = 0);
    // The raw array, for arrays of plain values.
    const nlohmann::json& Array(const char* key, size_t atLeast = 0);

    // Names the entry in later errors: "propKinds[4]" becomes "propKinds[4 \"barrel\"]".
    void Label(const std::string& name);

    void Finish();

    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
    // Fails with the value the field holds: "NeedLevel: is 11, expected a whole number in 0..10".
    [[noreturn]] void Expected(const std::string& key, const std::string& expected) const;
    std::string PathOf(const std::string& key) const;
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

    static std::string TypeOf(const nlohmann::json& v);
    // Parses a whole file into a reader for its top-level object.
    static nlohmann::json ParseFile(const std::string& path, const std::string& displayName);
    // Parses a file's text; nesting deeper than kMaxJsonDepth is refused, naming where.
    static nlohmann::json ParseText(std::string_view text, const std::string& displayName);

private:
    const nlohmann::json& Field(const char* key);
    glm::vec4 Vector(const char* key, int size, const Range* each);

    const nlohmann::json& object_;
    std::string file_;
    std::string path_;
    // The fields asked for, by where their values sit in the object.
    std::vector<const nlohmann::json*> seen_;
};

// Ids or names that must be unique within a list; the second use names where the first was.
class UniqueNames {
public:
    void Add(const JsonReader& r, const char* key, const std::string& name);
    bool Has(const std::string& name) const { return firstAt_.count(name) > 0; }
    size_t size() const { return firstAt_.size(); }

private:
    std::map<std::string, std::string> firstAt_;
};

}  // namespace game
