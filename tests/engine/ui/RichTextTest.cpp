/*
 * Checks that tagged text is split into runs with an optional colour and size, that HTML colours
 * parse by hex or name, and that a Text component keeps its runs in step with its fields. One
 * table of inputs feeds two parameterised tests, one for the overload that returns a list and one
 * for the overload that fills a list passed in. Small builder functions keep the expected runs
 * short, and the run printer makes a mismatch readable.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/ui/Text.h"

namespace engine {

// Defined in the engine namespace, next to TextRun, so that GoogleTest finds it by
// argument-dependent lookup. An unset colour or size is left out, which keeps it distinct from one
// set to some value.
void PrintTo(const TextRun& r, std::ostream* os) {
    *os << "{\"" << r.text << "\"";
    if (r.color)
        *os << " color(" << r.color->x << "," << r.color->y << "," << r.color->z << ","
            << r.color->w << ")";
    if (r.size) *os << " size " << *r.size;
    *os << "}";
}

namespace {

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};
const glm::vec4 kYellow{1, 1, 0, 1};

// A nullopt means that no tag set the property, which is not the same as a tag that sets a default
// value.
TextRun Plain(const char* t) {
    return {t, std::nullopt, std::nullopt};
}
TextRun Colored(const char* t, glm::vec4 c) {
    return {t, c, std::nullopt};
}
TextRun Sized(const char* t, float s) {
    return {t, std::nullopt, s};
}
TextRun Both(const char* t, glm::vec4 c, float s) {
    return {t, c, s};
}

struct ParseCase {
    const char* name;
    const char* input;
    std::vector<TextRun> runs;
};
// CTest lists a case by this, not by its bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsIntoStyledRuns) {
    EXPECT_EQ(ParseRichText(GetParam().input), GetParam().runs);
}

// The list starts with four styled runs, "one", "two", "three" and "four". Inputs with fewer runs
// must drop the surplus, Empty must leave none, and no old colour or size may survive in a reused
// entry.
TEST_P(RichTextParse, RunsLeftFromAnotherTextAreAllReplaced) {
    std::vector<TextRun> runs =
        ParseRichText("<size=7>one<color=red>two</color></size>three<color=blue>four");
    ParseRichText(GetParam().input, runs);
    EXPECT_EQ(runs, GetParam().runs);
}

// A closing tag ends the innermost open tag of its own kind, so in CrossedClosesByKind "b" loses
// the size but stays red. Neighbouring text of equal style joins into one run, as "ab" shows. A
// tag that fails to parse stays in the text as written, and its closing tag stays too, since
// nothing was opened for it to close. DeepNesting opens ten sizes and closes three, so the text
// steps back through 10, 9, 8 and 7.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        ParseCase{"Empty", "", {}}, ParseCase{"Plain", "Dead x_x", {Plain("Dead x_x")}},
        ParseCase{
            "HexColour", "<color=#FF0000>red</color> rest", {Colored("red", kRed), Plain(" rest")}},
        ParseCase{"HexColourWithAlpha", "<color=#0000FF00>x</color>", {Colored("x", {0, 0, 1, 0})}},
        ParseCase{"IndicatorLevel",
                  "<color=yellow>1</color><size=20> lvl.</size>",
                  {Colored("1", kYellow), Sized(" lvl.", 20)}},
        ParseCase{"Nested",
                  "<size=30>a<color=red>b</color>c</size>",
                  {Sized("a", 30), Both("b", kRed, 30), Sized("c", 30)}},
        ParseCase{"SameKindNests",
                  "<color=red><color=blue>b</color>r</color>",
                  {Colored("b", kBlue), Colored("r", kRed)}},
        ParseCase{"CrossedClosesByKind",
                  "<size=20><color=red>a</size>b</color>",
                  {Both("a", kRed, 20), Colored("b", kRed)}},
        ParseCase{"UnclosedRunsToTheEnd", "<color=red>abc", {Colored("abc", kRed)}},
        ParseCase{"EmptyTagPairMerges", "a<color=red></color>b", {Plain("ab")}},
        ParseCase{"AnyCaseAndQuotes",
                  "<COLOR=\"Red\">x</Color><size='12.5'>y</SIZE>",
                  {Colored("x", kRed), Sized("y", 12.5f)}},
        ParseCase{"StrayClosingIsText", "</color>x</size>", {Plain("</color>x</size>")}},
        ParseCase{"ShortHexIsText", "<color=#12345>x</color>", {Plain("<color=#12345>x</color>")}},
        ParseCase{"BadHexDigitIsText", "<color=#GG0000>x", {Plain("<color=#GG0000>x")}},
        ParseCase{"UnknownNameIsText", "<color=blurple>x", {Plain("<color=blurple>x")}},
        ParseCase{"BadSizeIsText",
                  "<size=abc>x<size=-5>y<size=0>z<size=>w",
                  {Plain("<size=abc>x<size=-5>y<size=0>z<size=>w")}},
        ParseCase{"UnknownTagIsText", "<b>bold</b>", {Plain("<b>bold</b>")}},
        ParseCase{"SpacesInTagAreText", "<color = red>x", {Plain("<color = red>x")}},
        ParseCase{"UnfinishedTagIsText", "a <color=red", {Plain("a <color=red")}},
        ParseCase{"ComparisonsAreText", "1 < 2 > 0", {Plain("1 < 2 > 0")}},
        ParseCase{"DeepNesting",
                  "<size=1><size=2><size=3><size=4><size=5><size=6><size=7><size=8><size=9>"
                  "<size=10>x</size>y</size>z</size>w",
                  {Sized("x", 10), Sized("y", 9), Sized("z", 8), Sized("w", 7)}},
        ParseCase{
            "DoubleOpenKeepsTheFirstAngle", "<<color=red>x", {Plain("<"), Colored("x", kRed)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextTest, HtmlColoursByHexOrName) {
    // Hex pairs are divided by 255, so 80 becomes 128 / 255, and six digits imply an alpha of 1.
    // The comparison is exact, without tolerance.
    EXPECT_EQ(ParseHtmlColor("#ff8000"), glm::vec4(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(ParseHtmlColor("#00000080"), glm::vec4(0, 0, 0, 128 / 255.0f));
    EXPECT_EQ(ParseHtmlColor("Grey"), glm::vec4(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1));
    EXPECT_EQ(ParseHtmlColor("#fff"), std::nullopt);
    EXPECT_EQ(ParseHtmlColor(""), std::nullopt);
}

// The two strings have the same length and differ in one character, so noticing a change by length
// alone would fail. The last step leaves the text alone and changes just the flag, which must be
// enough to yield the raw tags as one plain run.
TEST(RichTextTest, TextRunsFollowTheTextAndTheRichFlag) {
    Text text;
    text.text = "<color=red>5</color>";
    EXPECT_EQ(text.runs(), (std::vector<TextRun>{Colored("5", kRed)}));
    text.text = "<color=red>6</color>";
    EXPECT_EQ(text.runs(), (std::vector<TextRun>{Colored("6", kRed)}));
    text.richText = false;
    EXPECT_EQ(text.runs(), (std::vector<TextRun>{Plain("<color=red>6</color>")}));
}

}  // namespace
}  // namespace engine
