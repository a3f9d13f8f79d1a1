/*
 * Checks that an ObjectName can stand in for the string it was built from, and that lookups
 * compare whole names. The first test sets each text of one table against the entire table, so
 * near twins such as rock_1, rock_01 and rock_17 must stay apart. The second gives siblings names
 * that differ by a digit or a zero and looks each up from the scene and from their root.
 */
#include "engine/scene/ObjectName.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Texts with and without a number at the end, and numbers that must stay text to read back:
// every one reads as it was given and equals only itself.
const std::string_view kTexts[] = {
    "",
    "Body",
    "rock_17",
    "rock_170",
    "rock_1",
    "rock_01",
    "rock_0",
    "rock_00",
    "rock_",
    "x0",
    "0",
    "17",
    "007",
    "a_999999999",
    "a_1000000000",
    "a_4294967295",
    "a_18446744073709551616",
    "LevelUp_4_5_6",
    "with space 12",
    "GameTopRow1",
};

TEST(ObjectNameTest, ReadsAsItsTextAndEqualsOnlyItsText) {
    for (std::string_view text : kTexts) {
        SCOPED_TRACE(std::string(text));
        const ObjectName name(text);
        EXPECT_EQ(name.str(), text);
        EXPECT_EQ(std::string(name), text);
        EXPECT_EQ(name.empty(), text.empty());
        EXPECT_TRUE(name == text);
        EXPECT_TRUE(name == std::string(text));
        EXPECT_TRUE(name == std::string(text).c_str());
        std::ostringstream out;
        out << name;
        EXPECT_EQ(out.str(), text);
        EXPECT_EQ(name + "Fill", std::string(text) + "Fill");
        EXPECT_EQ("my" + name, "my" + std::string(text));
        for (std::string_view other : kTexts) {
            // No text occurs twice in the table, so equality is expected just once per name, where
            // other is the text itself.
            EXPECT_EQ(name == other, text == other) << "against " << other;
            EXPECT_EQ(name == ObjectName(other), text == other) << "against " << other;
        }
        // Near misses: a digit more or less, a digit changed.
        EXPECT_FALSE(name == std::string(text) + "0");
        // An empty text has no last character: size() - 1 would wrap and back() would be
        // undefined.
        if (!text.empty()) {
            EXPECT_FALSE(name == text.substr(0, text.size() - 1));
            std::string changed(text);
            // The new last character differs from the old one in either case: rock_1 becomes
            // rock_2, rock_17 becomes rock_11.
            changed.back() = changed.back() == '1' ? '2' : '1';
            EXPECT_FALSE(name == changed);
        }
    }
}

TEST(ObjectNameTest, ObjectsAreFoundByTheirWholeName) {
    Scene scene;
    GameObject& root = scene.CreateObject("Props");
    std::vector<GameObject*> made;
    for (std::string_view text : {"rock_7", "rock_07", "rock_70", "rock_", "rock"})
        made.push_back(&scene.CreateObject(std::string(text), &root));
    for (GameObject* o : made) {
        SCOPED_TRACE(o->name.str());
        EXPECT_EQ(scene.Find(o->name.str()), o);
        EXPECT_EQ(root.FindChild(o->name.str()), o);
    }
    EXPECT_EQ(root.FindChild("rock_700"), nullptr);
    // Same numeric value as rock_7 and rock_07, but another count of zeros, so neither may match.
    EXPECT_EQ(root.FindChild("rock_007"), nullptr);
}

}  // namespace
}  // namespace engine
