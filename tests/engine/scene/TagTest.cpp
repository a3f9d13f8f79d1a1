/*
 * Checks that a Tag behaves as its text, keeps one copy per text and starts as "Untagged".
 */
#include "engine/scene/Tag.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(TagTest, ReadsAndComparesAsItsText) {
    const Tag untagged;
    EXPECT_EQ(untagged.str(), "Untagged");
    EXPECT_EQ(untagged, Tag("Untagged"));
    Tag tag;
    {
        std::string text = "Enemy";
        tag = text;
        // Overwrites the source, which then goes out of scope, before the tag is read.
        text = "Player";
    }
    const std::string& read = tag;
    EXPECT_EQ(read, "Enemy") << "a tag keeps its own copy of the text";
    EXPECT_EQ(tag, "Enemy");
    EXPECT_EQ(tag, std::string("Enemy"));
    EXPECT_EQ(tag, Tag(std::string_view("Enemy")));
    EXPECT_FALSE(tag == "enemy");
    EXPECT_FALSE(tag == untagged);
    EXPECT_EQ(&Tag("Enemy").str(), &tag.str()) << "one copy of each text";
    const Tag none("");
    EXPECT_TRUE(none.empty());
    // An explicitly empty tag stays distinct from a default one.
    EXPECT_FALSE(none == untagged);
}

}  // namespace
}  // namespace engine
