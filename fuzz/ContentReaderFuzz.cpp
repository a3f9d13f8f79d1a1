// One content reader, chosen at build time by ABYSS_FUZZ_READER: any bytes either read as that
// file or are refused with a ContentError naming it; no other exception, no crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzCheck.h"
#include "game/content/ContentError.h"
#include "game/content/ContentReader.h"
#include "game/content/InterfaceContentReader.h"
#include "game/content/JsonReader.h"

namespace {

void Read(const nlohmann::json& root, game::Content& content) {
    const std::string file = ABYSS_FUZZ_FILE;
    const std::string reader = ABYSS_FUZZ_READER;
    if (reader == "balance") game::ContentReader::ReadBalance(root, file, content);
    if (reader == "level") game::ContentReader::ReadLevel(root, file, content);
    if (reader == "skins") game::ContentReader::ReadSkins(root, file, content);
    if (reader == "sounds") game::ContentReader::ReadSounds(root, file, content);
    if (reader == "store") {
        // Items are checked against the skins, so the shipped ones stand in for skins.json.
        const std::string skins = (game::DefaultContentDirectory() / "skins.json").string();
        game::ContentReader::ReadSkins(game::JsonReader::ParseFile(skins, skins), skins, content);
        game::ContentReader::ReadStore(root, file, content);
    }
    if (reader == "ui") game::ReadInterfaceContent(root, file, content.ui);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Parsed as the game parses a content file: too deep or no JSON is a ContentError too.
    nlohmann::json root;
    try {
        root = game::JsonReader::ParseText(
            std::string_view(reinterpret_cast<const char*>(data), size), ABYSS_FUZZ_FILE);
    } catch (const game::ContentError& e) {
        FUZZ_CHECK(std::string(e.what()).rfind(ABYSS_FUZZ_FILE ": ", 0) == 0,
                   "a content error names the file first");
        return 0;
    }
    game::Content content;  // the other files' records as their defaults
    try {
        Read(root, content);
    } catch (const game::ContentError& e) {
        FUZZ_CHECK(std::string(e.what()).rfind(ABYSS_FUZZ_FILE ": ", 0) == 0,
                   "a content error names the file first");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "not a content error: %s\n", e.what());
        FUZZ_CHECK(false, "a broken content file throws only ContentError");
    }
    return 0;
}
