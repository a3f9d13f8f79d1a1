#include "game/content/JsonReader.h"

#include <fstream>
#include <sstream>

namespace game {

JsonReader::JsonReader(const nlohmann::json& object, std::string file, std::string path)
    : object_(object), file_(std::move(file)), path_(std::move(path)) {
    if (!object_.is_object())
        throw ContentError(file_, path_, "expected an object, found " + TypeOf(object_));
}

std::string JsonReader::TypeOf(const nlohmann::json& v) {
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "true/false";
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    return "null";
}

std::string JsonReader::PathOf(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

void JsonReader::Fail(const std::string& key, const std::string& problem) const {
    throw ContentError(file_, PathOf(key), problem);
}

const nlohmann::json& JsonReader::Field(const char* key) {
    seen_.insert(key);
    const auto it = object_.find(key);
    if (it == object_.end()) Fail(key, "missing required field");
    return *it;
}

void JsonReader::Read(const char* key, float& out) {
    const nlohmann::json& v = Field(key);
    if (!v.is_number()) Fail(key, "expected a number, found " + TypeOf(v));
    out = v.get<float>();
}

void JsonReader::Read(const char* key, int& out) {
    const nlohmann::json& v = Field(key);
    if (!v.is_number_integer()) Fail(key, "expected an integer, found " + TypeOf(v));
    const int64_t value = v.get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) Fail(key, "integer out of range");
    out = static_cast<int>(value);
}

void JsonReader::Read(const char* key, bool& out) {
    const nlohmann::json& v = Field(key);
    if (!v.is_boolean()) Fail(key, "expected true or false, found " + TypeOf(v));
    out = v.get<bool>();
}

void JsonReader::Read(const char* key, std::string& out) {
    const nlohmann::json& v = Field(key);
    if (!v.is_string()) Fail(key, "expected a string, found " + TypeOf(v));
    out = v.get<std::string>();
}

glm::vec4 JsonReader::Vector(const char* key, int size) {
    const nlohmann::json& v = Field(key);
    const std::string expected = "expected an array of " + std::to_string(size) + " numbers";
    if (!v.is_array() || static_cast<int>(v.size()) != size)
        Fail(key, expected + ", found " + TypeOf(v));
    glm::vec4 out(0.0f);
    for (int i = 0; i < size; ++i) {
        if (!v[i].is_number()) Fail(key, expected);
        out[i] = v[i].get<float>();
    }
    return out;
}

void JsonReader::Read(const char* key, glm::vec2& out) {
    out = glm::vec2(Vector(key, 2));
}
void JsonReader::Read(const char* key, glm::vec3& out) {
    out = glm::vec3(Vector(key, 3));
}
void JsonReader::Read(const char* key, glm::vec4& out) {
    out = Vector(key, 4);
}

JsonReader JsonReader::Object(const char* key) {
    const nlohmann::json& v = Field(key);
    if (!v.is_object()) Fail(key, "expected an object, found " + TypeOf(v));
    return JsonReader(v, file_, PathOf(key));
}

void JsonReader::Objects(const char* key, const std::function<void(JsonReader&)>& each) {
    const nlohmann::json& v = Array(key);
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string path = PathOf(key) + "[" + std::to_string(i) + "]";
        if (!v[i].is_object())
            throw ContentError(file_, path, "expected an object, found " + TypeOf(v[i]));
        JsonReader element(v[i], file_, path);
        each(element);
        element.Finish();
    }
}

const nlohmann::json& JsonReader::Array(const char* key) {
    const nlohmann::json& v = Field(key);
    if (!v.is_array()) Fail(key, "expected an array, found " + TypeOf(v));
    return v;
}

void JsonReader::Finish() {
    for (const auto& [key, value] : object_.items()) {
        if (!seen_.count(key)) Fail(key, "unknown field");
    }
}

nlohmann::json JsonReader::ParseFile(const std::string& path, const std::string& displayName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(displayName, "", "cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(displayName, "", std::string("not valid JSON: ") + e.what());
    }
}

}  // namespace game
