/*
 * Exercises the static helpers of DependencyContainer on small hand-made data. The damage rule
 * runs on two components in a bare scene, the profile queries on a default Player, and Shuffle on
 * plain vectors with a seeded generator. No test relies on state left by another.
 */
#include "game/core/DependencyContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/core/KrakenData.h"
#include "game/profile/Player.h"

namespace game {
namespace {

TEST(DependencyContainerTest, CanDamageNeedsAStrictlyBiggerDamagerAndNoShield) {
    struct Case {
        int receiver, damager;
        bool shielded, expected;
    };
    // The last row gives the damager a ten-level lead, so only the shield can refuse it.
    const Case cases[] = {
        {2, 3, false, true},
        {3, 3, false, false},
        {4, 3, false, false},
        {0, 10, true, false},
    };
    engine::Scene scene;
    auto& r = scene.CreateObject("r").AddComponent<KrakenData>();
    auto& d = scene.CreateObject("d").AddComponent<KrakenData>();
    // Both components are reused, so each row sets all three fields; otherwise a shield could
    // carry over.
    for (const Case& c : cases) {
        r.Level = c.receiver;
        d.Level = c.damager;
        r.Shilded = c.shielded;
        EXPECT_EQ(DependencyContainer::CanDamage(r, d), c.expected)
            << c.receiver << " vs " << c.damager << (c.shielded ? " shielded" : "");
    }
    // The last row left r shielded. Clearing it leaves equal levels as the reason for refusal, now
    // with d receiving.
    r.Shilded = false;
    r.Level = d.Level = 5;
    EXPECT_FALSE(DependencyContainer::CanDamage(d, r)) << "equal levels fail both ways";
}

TEST(DependencyContainerTest, ProfileQueries) {
    Player p;
    EXPECT_TRUE(DependencyContainer::SkinAvailable(p, SkinType::Default));
    EXPECT_FALSE(DependencyContainer::SkinAvailable(p, SkinType::Skin_Level_02));
    p.AddNewSkin(SkinType::Skin_Level_02);
    EXPECT_TRUE(DependencyContainer::SkinAvailable(p, SkinType::Skin_Level_02));
    EXPECT_TRUE(DependencyContainer::LastMoney(p, 0));
    EXPECT_FALSE(DependencyContainer::LastMoney(p, 1));
    p.SetSkin(SkinType::Skin_Level_02);
    EXPECT_EQ(DependencyContainer::SelectedPlayerSkin(p), SkinType::Skin_Level_02);
}

TEST(DependencyContainerTest, ShuffleIsAlwaysOneCycleOfTheListItWasGiven) {
    // One generator serves all runs, so the twenty rounds continue a repeatable sequence.
    engine::Random random(7);
    std::vector<std::string> empty;
    EXPECT_EQ(&DependencyContainer::Shuffle(empty, random), &empty);
    std::vector<std::string> one{"a"};
    EXPECT_EQ(DependencyContainer::Shuffle(one, random), (std::vector<std::string>{"a"}));

    for (int run = 0; run < 20; ++run) {
        std::vector<std::string> two{"a", "b"};
        std::vector<std::string>& same = DependencyContainer::Shuffle(two, random);
        EXPECT_EQ(&same, &two);
        // Two elements have only one full cycle, the swap, so the result is certain whatever is
        // drawn.
        EXPECT_EQ(two, (std::vector<std::string>{"b", "a"}));

        std::vector<std::string> three{"a", "b", "c"};
        DependencyContainer::Shuffle(three, random);
        // Of the six orders of three elements, only these two move all of them; "c", "b", "a"
        // would leave b in place.
        const bool cycle = three == std::vector<std::string>{"c", "a", "b"} ||
                           three == std::vector<std::string>{"b", "c", "a"};
        EXPECT_TRUE(cycle) << three[0] << three[1] << three[2];
    }

    // No element stays in place: a single cycle moves every one.
    std::vector<int> many{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    DependencyContainer::Shuffle(many, random);
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(many[i], i);
}

}  // namespace
}  // namespace game
