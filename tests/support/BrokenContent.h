/*
 * Turns a JSON table of damage cases into broken copies of the shipped content. The table is
 * loaded into cases, and each can then be written out: the content is copied first and the damage
 * applied to the copy, so the shipped files stay as they are. The keys of an entry choose the
 * damage, from a whole folder gone to one JSON value changed.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::testing {

// One line of tests/data/broken-content.json.
struct BrokenContentCase {
    nlohmann::json entry;
    std::string says;

    // Builds a readable label from the keys present: file "a.json", pointer "/x/0" and remove true
    // give "a.json /x/0 removed". The "file" key must exist, but may be a non-string such as null,
    // which stands for the whole folder.
    std::string Name() const {
        std::string file = entry["file"].is_string() ? entry["file"].get<std::string>() : "folder";
        std::string what = entry.value("pointer", "");
        if (entry.value("remove", false)) what += " removed";
        if (entry.contains("text")) what += " text";
        if (entry.value("folder", false)) what += " a folder";
        if (entry.value("missing", false)) what += " missing";
        if (entry.contains("value")) what += " = " + entry["value"].dump();
        return file + " " + what;
    }
};

inline std::vector<BrokenContentCase> LoadBrokenContentCases() {
    std::ifstream in(std::filesystem::path(ABYSS_TEST_DATA) / "broken-content.json");
    // Throws if the table is missing or malformed, so a bad table cannot pass for an empty one.
    const nlohmann::json table = nlohmann::json::parse(in);
    std::vector<BrokenContentCase> cases;
    for (const nlohmann::json& c : table["cases"])
        cases.push_back({c, c["says"].get<std::string>()});
    return cases;
}

// Writes the shipped content with the case's damage into `dir/content` and returns that folder.
inline std::filesystem::path WriteBrokenContent(const BrokenContentCase& c,
                                                const std::filesystem::path& shipped,
                                                const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const fs::path content = dir / "content";
    fs::create_directories(content);
    for (const auto& file : fs::directory_iterator(shipped))
        fs::copy_file(file.path(), content / file.path().filename());
    const nlohmann::json& e = c.entry;
    if (!e["file"].is_string()) {
        // The returned path then names a folder that does not exist.
        fs::remove_all(content);
        return content;
    }
    const fs::path target = content / e["file"].get<std::string>();
    if (e.value("missing", false)) {
        fs::remove(target);
    } else if (e.value("folder", false)) {
        // The file must go first, as a directory cannot be created under a name that a file holds.
        fs::remove(target);
        fs::create_directory(target);
    } else if (e.contains("text")) {
        std::ofstream(target, std::ios::trunc | std::ios::binary) << e["text"].get<std::string>();
    } else {
        std::ifstream in(target);
        nlohmann::json j = nlohmann::json::parse(in);
        // Closed before the same file is truncated and written below.
        in.close();
        const nlohmann::json::json_pointer pointer(e["pointer"].get<std::string>());
        if (e.value("remove", false)) {
            // Erasing works on the parent by key: "/a/b" erases "b" from the object at "/a". An
            // array parent would throw, since the key is a string.
            j[pointer.parent_pointer()].erase(pointer.back());
        } else {
            j[pointer] = e["value"];
        }
        std::ofstream(target, std::ios::trunc) << j.dump(2);
    }
    return content;
}

}  // namespace game::testing
