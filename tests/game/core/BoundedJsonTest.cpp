#include "game/core/BoundedJson.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/replay/Recording.h"
#include "engine/services/SqliteKeyValueStore.h"
#include "game/content/Content.h"
#include "game/content/ContentError.h"
#include "game/content/JsonReader.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace {

using engine::testing::ReadFile;
using engine::testing::TempDir;
using engine::testing::WriteFile;

std::string Deep(size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

TEST(NestingProblemTest, NamesWhereTheTextNestsTooDeep) {
    const struct {
        std::string text;
        const char* said;  // empty: accepted
    } cases[] = {
        {"{\"a\":[1,{\"b\":2}]}", ""},
        {Deep(128), ""},
        {Deep(129), "nested deeper than 128 levels at [0][0][0][0][0][0][0][0]..."},
        // Brackets in strings, escaped quotes included, are text.
        {"[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", ""},
        {"{\"arena\":{\"min\":[" + Deep(200) + ",0,0]}}",
         "nested deeper than 128 levels at arena.min[0][0][0][0][0][0]..."},
        {"{\"a\":1,\"props\":[{},{},{\"at\":" + Deep(300) + "}]}",
         "nested deeper than 128 levels at props[2].at[0][0][0][0][0]..."},
        // Not JSON at all is the parser's to refuse.
        {"]]]]}}", ""},
        // An escaped backslash ends before the quote: what follows the string counts again.
        {"[\"\\\\\"," + Deep(127) + "]", ""},
        {"[\"\\\\\"," + Deep(128) + "]",
         "nested deeper than 128 levels at [1][0][0][0][0][0][0][0]..."},
        // Closers beyond the openers do not buy room for deeper text later.
        {"]]]]" + Deep(129), "nested deeper than 128 levels at [0][0][0][0][0][0][0][0]..."},
    };
    for (const auto& c : cases) {
        const std::string problem = game::NestingProblem(c.text);
        if (*c.said == '\0') {
            EXPECT_EQ(problem, "") << c.text.substr(0, 80);
        } else {
            EXPECT_EQ(problem, c.said) << c.text.substr(0, 80);
        }
    }
}

TEST(ShortenedTest, CutsLongTextAtACharacterAndSaysSo) {
    EXPECT_EQ(game::Shortened("short", 10), "short");
    EXPECT_EQ(game::Shortened(std::string(100, 'a'), 10), "aaaaaaa...");
    // "Ж" is two bytes: the cut does not split it.
    EXPECT_EQ(game::Shortened("aaaaaa\xD0\x96zzzz", 10), "aaaaaa...");
}

// A content error quotes at most a little of the file, whatever the file holds: a key, a name or
// a value of a megabyte makes a message of one short line that still names the file and field.
TEST(BoundedMessageTest, AContentErrorQuotesLittleOfTheFile) {
    const std::string huge(1 << 20, 'k');
    const struct {
        const char* name;
        std::function<void()> read;
        const char* said;
    } cases[] = {
        {"an unknown key",
         [&] {
             const nlohmann::json j = {{huge, 1}};
             game::JsonReader(j, "balance.json", "PlayerParams").Finish();
         },
         "balance.json: PlayerParams.kkkk"},
        {"a huge value",
         [&] {
             const nlohmann::json j = {{"BaseSpeed", huge}};
             float speed = 0;
             game::JsonReader(j, "balance.json", "PlayerParams").Read("BaseSpeed", speed);
         },
         "balance.json: PlayerParams.BaseSpeed: expected a number"},
        {"a huge name listed twice",
         [&] {
             const nlohmann::json j = {{"id", huge}};
             game::JsonReader r(j, "skins.json", "skins[3]");
             game::UniqueNames names;
             names.Add(r, "id", huge);
             names.Add(r, "id", huge);
         },
         "skins.json: skins[3].id: \"kkkk"},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << c.name << " was read";
        } catch (const game::ContentError& e) {
            const std::string said = e.what();
            EXPECT_EQ(said.rfind(c.said, 0), 0u) << c.name << ": " << said.substr(0, 200);
            EXPECT_LT(said.size(), 700u) << c.name;
        }
    }
}

// Finish names the first field in the object's order that nothing asked for, however often the
// others were asked for; a field asked for but missing is named as missing.
TEST(JsonReaderTest, FinishNamesTheFirstFieldNobodyAskedFor) {
    const nlohmann::json object = {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    const struct {
        std::vector<const char*> asked;
        const char* said;  // empty: finished cleanly
    } cases[] = {
        {{"a", "b", "c", "d"}, ""},
        {{"d", "c", "b", "a", "a", "d"}, ""},
        {{"a", "a", "a", "d"}, "f.json: p.b: unknown field"},
        {{"b", "b", "d", "d"}, "f.json: p.a: unknown field"},
        {{"a", "b", "d"}, "f.json: p.c: unknown field"},
        {{}, "f.json: p.a: unknown field"},
        {{"a", "e"}, "f.json: p.e: missing required field"},
    };
    for (const auto& c : cases) {
        std::string said;
        try {
            game::JsonReader r(object, "f.json", "p");
            int value = 0;
            for (const char* key : c.asked)
                r.Read(key, value);
            r.Finish();
        } catch (const game::ContentError& e) {
            said = e.what();
        }
        EXPECT_EQ(said, c.said) << c.asked.size() << " asked";
    }
}

// A vector field's message spells out what was expected, its range included, only when it fails;
// a good one reads as before.
TEST(JsonReaderTest, AVectorFieldSaysWhatWasExpected) {
    const nlohmann::json object = {
        {"good", {0.5, 1, 0}}, {"out", {0, 2, 0}}, {"short", {0, 0}}, {"text", "x"}};
    const struct {
        const char* key;
        const char* said;  // empty: read
    } cases[] = {
        {"good", ""},
        {"out", "f.json: p.out: is [0,2,0], expected an array of 3 numbers, each "},
        {"short", "f.json: p.short: expected an array of 3 numbers, each "},
        {"text", "f.json: p.text: expected an array of 3 numbers, each "},
    };
    for (const auto& c : cases) {
        std::string said;
        glm::vec3 out(-1.0f);
        try {
            game::JsonReader(object, "f.json", "p").Read(c.key, out, game::Range::Between(0, 1));
        } catch (const game::ContentError& e) {
            said = e.what();
        }
        if (*c.said == '\0') {
            EXPECT_EQ(said, "") << c.key;
            EXPECT_EQ(out, glm::vec3(0.5f, 1.0f, 0.0f));
        } else {
            EXPECT_EQ(said.rfind(c.said, 0), 0u) << c.key << ": " << said;
            EXPECT_NE(said.find("0..1"), std::string::npos) << c.key << ": " << said;
        }
    }
}

// The same value of the same type, bit for bit: nlohmann's == takes 1, 1u and 1.0 for equal.
bool Same(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto there = b.find(it.key());
            if (there == b.end() || !Same(*it, *there)) return false;
        }
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float()) {
        const double x = a.get<double>();
        const double y = b.get<double>();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}

// The content's parse gives what nlohmann's parser gives, value and type alike, and the same
// message where that refuses the text: for every shipped file and for the edges of the grammar.
TEST(JsonReaderTest, ParsesAsNlohmannDoes) {
    std::vector<std::string> texts = {
        "0", "-0", "7", "-7", "18446744073709551615", "18446744073709551616", "9223372036854775807",
        "-9223372036854775808", "-9223372036854775809", "0.1", "-0.0", "1e2", "1E-2", "2.5e+3",
        "1e400", "-1e400", "1e-400", "123456789012345678901234567890.5", "true", "false", "null",
        "\"\"", "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"", "\"\\u00e9\\ud83d\\ude00\"", "\"\xc3\xa9\"",
        "\"\x7f\"", " \t\r\n[ 1 , {} , [] ] \n", "{\"b\":1,\"a\":[true,null],\"b\":2}",
        "{\"a\":{\"a\":{\"a\":-1.5}}}",
        // Refused, each for its own reason.
        "", " ", "01", "-", "1.", ".5", "+1", "1e", "1x", "[1,]", "[1 2]", "{\"a\"}", "{\"a\":}",
        "{a:1}", "{\"a\":1,}", "[", "]", "\"open", "\"a\nb\"", "\"\\x\"", "\"\\u12\"", "\"\xff\"",
        "tru", "nul", "[true false]", "1 2", "{}{}", "[1]]"};
    for (const char* file : {"balance", "level", "enemies", "skins", "store", "sounds", "effects",
                             "boosters", "bosses", "dressing", "difficulty", "ui"}) {
        texts.push_back(ReadFile(game::DefaultContentDirectory() / (std::string(file) + ".json")));
    }
    for (const std::string& text : texts) {
        // Parse errors become content errors; a number out of range is nlohmann's own error.
        std::string expected;
        nlohmann::json theirs;
        try {
            theirs = nlohmann::json::parse(text);
        } catch (const nlohmann::json::parse_error& e) {
            expected = std::string("f.json: not valid JSON: ") + e.what();
        } catch (const nlohmann::json::exception& e) {
            expected = e.what();
        }
        std::string said;
        nlohmann::json ours;
        try {
            ours = game::JsonReader::ParseText(text, "f.json");
        } catch (const std::exception& e) {
            said = e.what();
        }
        EXPECT_EQ(said, expected) << text.substr(0, 80);
        EXPECT_TRUE(Same(ours, theirs)) << text.substr(0, 80) << " gave " << ours.dump();
    }
}

// Content nested to the limit parses; one level more is refused by where it nests, plain or not.
TEST(JsonReaderTest, TextNestedPastTheLimitIsRefusedByWhere) {
    const struct {
        std::string text;
        const char* said;  // empty: parsed
    } cases[] = {
        {Deep(128), ""},
        {"{\"a\":" + Deep(127) + "}", ""},
        {Deep(129), "f.json: nested deeper than 128 levels at [0][0][0][0][0][0][0][0]..."},
        {"{\"a\":" + Deep(128) + "}",
         "f.json: nested deeper than 128 levels at a[0][0][0][0][0][0][0]..."},
        {"[\"\\u00e9\"," + Deep(128) + "]",
         "f.json: nested deeper than 128 levels at [1][0][0][0][0][0][0][0]..."},
        {Deep(129).substr(0, 200),
         "f.json: nested deeper than 128 levels at [0][0][0][0][0][0][0][0]..."},
    };
    for (const auto& c : cases) {
        std::string said;
        nlohmann::json parsed;
        try {
            parsed = game::JsonReader::ParseText(c.text, "f.json");
        } catch (const std::exception& e) {
            said = e.what();
        }
        EXPECT_EQ(said, c.said) << c.text.substr(0, 80);
        if (said.empty()) {
            EXPECT_TRUE(Same(parsed, nlohmann::json::parse(c.text)));
        }
    }
}

// A file larger than one read of it parses whole.
TEST(JsonReaderTest, ALargeFileIsReadWhole) {
    TempDir dir;
    nlohmann::json big = nlohmann::json::array();
    for (int i = 0; i < 20000; ++i) {
        // Appended, not concatenated: g++ 12 at -O3 warns falsely on "n" + to_string.
        std::string name = "n";
        name += std::to_string(i);
        big.push_back({{"i", i}, {"name", name}});
    }
    const std::string text = big.dump();
    ASSERT_GT(text.size(), 200000u);
    WriteFile(dir / "big.json", text);
    EXPECT_EQ(game::JsonReader::ParseFile((dir / "big.json").string(), "big.json"), big);
}

// Outside JSON nested 100 000 deep: each reader says where and goes on as for any damaged input;
// none crashes. The content and a recording stop the run before play (status 2); a profile
// record is kept aside as unreadable and a new profile starts.
TEST(DeepInputTest, IsRefusedWhereItIsReadAndNothingCrashes) {
    const std::string deep = Deep(100000);
    const struct {
        const char* name;
        std::function<std::string(const std::filesystem::path& dir)> make;  // the arguments
        int status;
        std::string said;
    } cases[] = {
        {"a content vector field",
         [&](const auto& dir) {
             const auto content = dir / "content";
             std::filesystem::copy(game::DefaultContentDirectory(), content);
             std::string level = ReadFile(content / "level.json");
             const std::string min = "\"min\": [-50";
             const size_t at = level.find(min);
             EXPECT_NE(at, std::string::npos);
             level.replace(at, min.size(), "\"min\": [" + deep);
             WriteFile(content / "level.json", level);
             return "--headless --autoplay --levels 1 --content '" + content.string() + "'";
         },
         2, "level.json: nested deeper than 128 levels at arena.min[0][0][0][0][0][0]..."},
        {"a profile record",
         [&](const auto& dir) {
             std::filesystem::create_directories(dir / "data");
             engine::SqliteKeyValueStore::Open(dir / "data" / "profile.db")
                 ->Set("_playerSave_template", "{\"avialableSkins\":" + deep + "}");
             return std::string("--headless --max-seconds 5");
         },
         0, "nested deeper than 128 levels at avialableSkins[0][0][0][0][0][0][0]..."},
        {"a recording's input",
         [&](const auto& dir) {
             const app::RecordingHeader header{
                 .build = app::BuildName(),
                 .content = app::ContentHash(game::DefaultContentDirectory())};
             std::string problem;
             { EXPECT_TRUE(app::RecordingWriter::Open(dir / "rec", header, problem)); }
             WriteFile(dir / "rec", ReadFile(dir / "rec") +
                                        "{\"w\":540,\"h\":960,\"steer\":[0,0],\"in\":" + deep +
                                        "}\n");
             return "--headless --replay '" + (dir / "rec").string() + "'";
         },
         2, "line 2: nested deeper than 128 levels at in[0][0][0][0][0][0][0]..."},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string args = c.make(dir.path());
        const auto r =
            game::testing::RunAbyss(args + " --data-dir '" + (dir / "data").string() + "'");
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.output.substr(0, 2000);
        EXPECT_NE(r.output.find(c.said), std::string::npos) << c.name << "\n"
                                                            << r.output.substr(0, 2000);
        EXPECT_LT(r.output.size(), 2000u) << c.name;
    }
}

TEST(DeepInputTest, ADeepProfileRecordIsKeptAsideAndANewProfileStarts) {
    TempDir dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    const std::string record = "{\"playerCoins\":5,\"x\":" + Deep(100000) + "}";
    engine::SqliteKeyValueStore::Open(data / "profile.db")->Set("_playerSave_template", record);
    const auto r =
        game::testing::RunAbyss("--headless --max-seconds 5 --data-dir '" + data.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output.substr(0, 2000);
    auto store = engine::SqliteKeyValueStore::Open(data / "profile.db");
    EXPECT_EQ(store->Get("_playerSave_template.unreadable").value_or("<none>"), record);
    EXPECT_NE(store->Get("_playerSave_template").value_or(record), record);
}

}  // namespace
