/*
 * Checks that a SharedText reads and compares as plain text while equal texts share one stored
 * string, by running one table of differently built values through the same comparisons.
 */
#include "engine/scene/SharedText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace engine {
namespace {

TEST(SharedTextTest, ReadsAndComparesAsItsTextAndKeepsOneCopyOfEach) {
    struct Case {
        SharedText text;
        std::string_view reads;
    };
    std::string changing = "_Color";
    const Case cases[] = {
        {SharedText(), ""},
        {SharedText(""), ""},
        {SharedText("_MainTex"), "_MainTex"},
        {SharedText(std::string("prop_barrel")), "prop_barrel"},
        {SharedText(std::string_view("_Color!").substr(0, 6)), "_Color"},
        {SharedText(changing), "_Color"},
    };
    // The table is already built, so a value that merely pointed at this string would now read
    // "_Other".
    changing = "_Other";
    for (const Case& c : cases) {
        const std::string& read = c.text;
        EXPECT_EQ(read, c.reads) << "its own copy of the text";
        EXPECT_EQ(c.text.view(), c.reads);
        EXPECT_EQ(c.text.size(), c.reads.size());
        EXPECT_EQ(c.text.empty(), c.reads.empty());
        EXPECT_EQ(c.text, c.reads);
        EXPECT_EQ(c.text, std::string(c.reads));
        EXPECT_EQ(c.text, SharedText(c.reads));
        // Compares addresses, not characters: the right side is built from a fresh string, so a
        // match means shared storage.
        EXPECT_EQ(&c.text.str(), &SharedText(std::string(c.reads)).str()) << "one copy of each";
        EXPECT_FALSE(c.text == "_color") << "case counts";
    }
    EXPECT_FALSE(cases[2].text == cases[3].text);
    EXPECT_EQ(cases[4].text, cases[5].text);
}

}  // namespace
}  // namespace engine
