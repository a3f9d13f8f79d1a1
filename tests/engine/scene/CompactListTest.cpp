#include "engine/scene/CompactList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<int> Values(const CompactList<int>& list) {
    return {list.begin(), list.end()};
}

TEST(CompactListTest, RemoveTakesEveryEqualEntryAndKeepsTheOrderOfTheRest) {
    struct Case {
        std::vector<int> start;
        int removed;
        std::vector<int> left;
    };
    const Case cases[] = {
        {{1, 2, 3}, 1, {2, 3}},
        {{1, 2, 3}, 2, {1, 3}},
        {{1, 2, 3}, 3, {1, 2}},
        {{1, 2, 3}, 9, {1, 2, 3}},
        {{2, 1, 2, 2}, 2, {1}},
        {{5}, 5, {}},
        {{}, 5, {}},
    };
    for (const Case& c : cases) {
        CompactList<int> list;
        for (int v : c.start)
            list.push_back(v);
        list.Remove(c.removed);
        EXPECT_EQ(Values(list), c.left) << "removing " << c.removed;
        list.push_back(7);
        EXPECT_EQ(list.back(), 7);
        EXPECT_EQ(list.size(), c.left.size() + 1);
    }
}

TEST(CompactListTest, OwnedEntriesSurviveGrowthAndDieOnceWithTheList) {
    auto alive = std::make_shared<int>(0);
    struct Counted {
        explicit Counted(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
        ~Counted() { --*count; }
        std::shared_ptr<int> count;
    };
    {
        CompactList<std::unique_ptr<Counted>> list;
        EXPECT_TRUE(list.empty());
        list.reserve(3);
        for (int i = 0; i < 100; ++i)
            list.push_back(std::make_unique<Counted>(alive));
        EXPECT_EQ(*alive, 100);
        EXPECT_EQ(list.size(), 100u);
        EXPECT_EQ(list.view().size(), 100u);
        Counted* third = list[2].get();
        list.Remove(list[2]);
        EXPECT_EQ(*alive, 99) << "the removed entry is destroyed";
        for (const auto& p : list)
            EXPECT_NE(p.get(), third);
    }
    EXPECT_EQ(*alive, 0);
}

// A list handed on takes its entries along and leaves an empty list that can grow again; an
// entry built from one of the list's own, while the list grows, is built from its old value.
TEST(CompactListTest, MovesTakeTheEntriesAndEmplacingMayCopyAnEntry) {
    CompactList<std::string> list;
    list.emplace_back("one");
    list.emplace_back(3, 'x');
    ASSERT_EQ(list.size(), 2u);
    list.emplace_back(list[0]);  // grows from two to four slots
    EXPECT_EQ(list[2], "one");
    EXPECT_EQ(list[1], "xxx");
    list.emplace_back(list[1]);  // room left: no growth
    EXPECT_EQ(list.back(), "xxx");

    CompactList<std::string> taken(std::move(list));
    EXPECT_EQ(taken.size(), 4u);
    EXPECT_TRUE(list.empty());  // NOLINT: a moved-from list is empty by contract
    list.push_back("again");
    EXPECT_EQ(list.size(), 1u);
    taken = std::move(list);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0], "again");
}

// An entry larger than a pointer and one smaller, both plain data.
struct Wide {
    int tag;
    double payload[2];
};
bool Same(const Wide& a, const Wide& b) {
    return a.tag == b.tag && a.payload[0] == b.payload[0] && a.payload[1] == b.payload[1];
}
bool Same(short a, short b) {
    return a == b;
}

template <typename T, typename Make>
void ExpectListHolds(const InlineFirstList<T>& list, int count, Make make) {
    ASSERT_EQ(list.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(list.empty(), count == 0);
    EXPECT_EQ(list.view().size(), list.size());
    EXPECT_EQ(list.end() - list.begin(), count);
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(Same(list.view()[i], make(i))) << "entry " << i;
}

template <typename T, typename Make>
void CheckInlineFirstList(Make make) {
    for (int count : {0, 1, 2, 3, 4, 5, 8, 9, 17, 64}) {
        SCOPED_TRACE(count);
        InlineFirstList<T> list;
        for (int i = 0; i < count; ++i)
            list.push_back(make(i));
        ExpectListHolds(list, count, make);
        // Moves take the entries, wherever they are kept, and leave an empty list that works.
        InlineFirstList<T> moved(std::move(list));
        ExpectListHolds(moved, count, make);
        EXPECT_TRUE(list.empty());  // NOLINT: moved from on purpose
        list.push_back(make(0));
        ExpectListHolds(list, 1, make);
        list = std::move(moved);
        ExpectListHolds(list, count, make);
        // An entry of the list itself may be added, however full the list is.
        if (count > 0) {
            list.push_back(list.view()[0]);
            ASSERT_EQ(list.size(), static_cast<std::size_t>(count + 1));
            EXPECT_TRUE(Same(list.view()[static_cast<size_t>(count)], make(0)));
        }
    }
}

TEST(InlineFirstListTest, KeepsEntriesInOrderThroughGrowthAndMoves) {
    std::vector<Wide> wide;
    for (int i = 0; i < 65; ++i)
        wide.push_back({i, {i * 0.5, -i * 2.0}});
    CheckInlineFirstList<Wide>([&](int i) -> const Wide& { return wide[static_cast<size_t>(i)]; });
    std::vector<short> narrow;
    for (int i = 0; i < 65; ++i)
        narrow.push_back(static_cast<short>(i * 7 - 100));
    CheckInlineFirstList<short>(
        [&](int i) -> const short& { return narrow[static_cast<size_t>(i)]; });
}

}  // namespace
}  // namespace engine
