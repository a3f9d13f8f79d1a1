#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

std::vector<std::string> journal;

// Writes "self<other" for each contact its object receives.
class Recorder : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        journal.push_back(gameObject().name + "<" + other.gameObject().name);
    }
};

// Eats what it touches: disables the other collider, as a mouth disables an eaten prop's.
class Eater : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        journal.push_back(gameObject().name + " eats " + other.gameObject().name);
        other.SetEnabled(false);
    }
};

// Taken by the first thing it touches: deactivates its own object, as a picked-up booster.
class Pickup : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        journal.push_back(gameObject().name + " taken by " + other.gameObject().name);
        gameObject().SetActive(false);
    }
};

using IndexPair = std::pair<std::size_t, std::size_t>;

// Records, by the indices a test gave the objects, the pairs that began to touch.
class EnterRecorder : public Component {
public:
    std::size_t index = 0;
    std::set<IndexPair>* entered = nullptr;
    void OnTriggerEnter(Collider& other) override {
        const auto* theirs = other.gameObject().GetComponent<EnterRecorder>();
        entered->insert({std::min(index, theirs->index), std::max(index, theirs->index)});
    }
};

// The pairs a test of every pair finds touching, to hold the kept grid's reports against.
class EveryPair {
public:
    void Add(GameObject& g, Collider& c) {
        auto& recorder = g.AddComponent<EnterRecorder>();
        recorder.index = all.size();
        recorder.entered = &entered_;
        objects.push_back(&g);
        all.push_back(&c);
    }
    std::set<IndexPair> Touching() const {
        std::set<IndexPair> now;
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                if (!all[i]->isActiveAndEnabled() || !all[j]->isActiveAndEnabled()) continue;
                if (!all[i]->isTrigger() && !all[j]->isTrigger()) continue;
                if (Overlaps(all[i]->WorldShape(), all[j]->WorldShape())) now.insert({i, j});
            }
        }
        return now;
    }
    // Steps the world; the enters it reports must be the pairs that began to touch (or touch
    // again after one of them was switched back on), and it must hold every touching pair.
    void StepAndCompare(Scene& scene, const std::set<std::size_t>& reentered) {
        entered_.clear();
        scene.Step(scene.time.fixedDeltaTime);
        const auto now = Touching();
        std::set<IndexPair> begun;
        for (const auto& pair : now) {
            if (!before_.count(pair) || reentered.count(pair.first) || reentered.count(pair.second))
                begun.insert(pair);
        }
        EXPECT_EQ(entered_, begun);
        EXPECT_EQ(scene.physics.contactCount(), now.size());
        before_ = now;
    }

    std::vector<GameObject*> objects;
    std::vector<Collider*> all;

private:
    std::set<IndexPair> entered_, before_;
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }

    GameObject& Ball(const std::string& name, glm::vec3 position, bool trigger,
                     float radius = 0.5f) {
        GameObject& g = scene.CreateObject(name);
        g.transform.SetLocalPosition(position);
        g.AddComponent<SphereCollider>(radius).SetIsTrigger(trigger);
        g.AddComponent<Recorder>();
        return g;
    }
    void FixedStep() { scene.Step(scene.time.fixedDeltaTime); }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    Scene scene;
};

using Journal = std::vector<std::string>;

TEST_F(PhysicsWorldTest, ReportsAnOverlapOnceWhenItBeginsOnEveryLiveComponentOfBothSides) {
    GameObject& mouth = Ball("mouth", {0, 0, 0}, true);
    mouth.AddComponent<Recorder>();
    mouth.AddComponent<Recorder>().SetEnabled(false);
    GameObject& prop = Ball("prop", {0.8f, 0, 0}, false);

    FixedStep();
    EXPECT_EQ(Take(), (Journal{"mouth<prop", "mouth<prop", "prop<mouth"}));
    FixedStep();
    EXPECT_TRUE(Take().empty()) << "a lasting overlap is reported once";

    prop.transform.SetLocalPosition({5.0f, 0, 0});
    FixedStep();
    prop.transform.SetLocalPosition({0.8f, 0, 0});
    FixedStep();
    EXPECT_EQ(Take(), (Journal{"mouth<prop", "mouth<prop", "prop<mouth"}));
}

TEST_F(PhysicsWorldTest, OnlyPairsWithATriggerAreContacts) {
    Ball("solidA", {0, 0, 0}, false);
    Ball("solidB", {0.5f, 0, 0}, false);
    Ball("triggerA", {20, 0, 0}, true);
    Ball("triggerB", {20.5f, 0, 0}, true);
    GameObject& both = scene.CreateObject("both");
    both.transform.SetLocalPosition({40, 0, 0});
    both.AddComponent<SphereCollider>().SetIsTrigger(true);
    both.AddComponent<SphereCollider>();
    both.AddComponent<Recorder>();

    FixedStep();
    EXPECT_EQ(Take(), (Journal{"triggerA<triggerB", "triggerB<triggerA"}))
        << "two solids never report, nor do two colliders of one object";
}

TEST_F(PhysicsWorldTest, EnablingAColliderAgainReportsItsOverlapsAfresh) {
    GameObject& mouth = Ball("mouth", {0, 0, 0}, true);
    Ball("prop", {0.5f, 0, 0}, false);
    auto* trigger = mouth.GetComponent<SphereCollider>();
    FixedStep();
    Take();

    trigger->SetEnabled(false);
    EXPECT_EQ(scene.physics.contactCount(), 0u) << "disabling ends the pair at once";
    FixedStep();
    trigger->SetEnabled(true);
    FixedStep();
    // The mouth came back with a newer id than the prop's, so the prop's side goes first.
    EXPECT_EQ(Take(), (Journal{"prop<mouth", "mouth<prop"}));

    // Off and on again between two steps, as a trigger re-armed in one frame.
    trigger->SetEnabled(false);
    trigger->SetEnabled(true);
    FixedStep();
    EXPECT_EQ(Take(), (Journal{"prop<mouth", "mouth<prop"}));
}

TEST_F(PhysicsWorldTest, DeactivatingAnObjectEndsItsPairs) {
    GameObject& mouth = Ball("mouth", {0, 0, 0}, true);
    GameObject& prop = Ball("prop", {0.5f, 0, 0}, false);
    FixedStep();
    Take();

    prop.SetActive(false);
    FixedStep();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(
        scene.physics.AreTouching(*mouth.GetComponent<Collider>(), *prop.GetComponent<Collider>()));
    prop.SetActive(true);
    FixedStep();
    EXPECT_EQ(Take(), (Journal{"mouth<prop", "prop<mouth"}));
}

TEST_F(PhysicsWorldTest, ReportsPairsInIdOrderLowerIdFirst) {
    // Ids follow the order colliders enter the world; entering again gives a new, higher id.
    GameObject& a = Ball("a", {-0.6f, 0, 0}, false);
    Ball("b", {0.6f, 0, 0}, false);
    Ball("hub", {0, 0, 0}, true);
    FixedStep();
    EXPECT_EQ(Take(), (Journal{"a<hub", "hub<a", "b<hub", "hub<b"}));

    a.SetActive(false);
    a.SetActive(true);
    FixedStep();
    EXPECT_EQ(Take(), (Journal{"hub<a", "a<hub"}));
}

TEST_F(PhysicsWorldTest, ManyPairsBegunAtOnceAreReportedInIdOrder) {
    // A crowd on one spot enters again in a shuffled order, so that its pairs are found out of
    // the order of their ids; ids spent beforehand make those ids longer.
    struct Case {
        int crowd;
        int spent;
    };
    for (const Case& c : {Case{6, 0}, Case{16, 0}, Case{40, 0}, Case{16, 70000}, Case{30, 300}}) {
        SCOPED_TRACE(testing::Message() << c.crowd << " colliders, " << c.spent << " ids spent");
        Scene local;
        GameObject& spender = local.CreateObject("spender");
        spender.transform.SetLocalPosition({100, 0, 0});
        auto& spent = spender.AddComponent<SphereCollider>();
        for (int i = 0; i < c.spent; ++i) {
            spent.SetEnabled(false);
            spent.SetEnabled(true);
        }
        std::vector<Collider*> crowd;
        for (int i = 0; i < c.crowd; ++i) {
            GameObject& g = local.CreateObject(std::to_string(i));
            g.transform.SetLocalPosition({0.01f * static_cast<float>(i % 7), 0, 0});
            auto& collider = g.AddComponent<SphereCollider>(1.0f);
            collider.SetIsTrigger(true);
            g.AddComponent<Recorder>();
            crowd.push_back(&collider);
        }
        local.Step(local.time.fixedDeltaTime);
        Take();
        std::vector<int> order(static_cast<std::size_t>(c.crowd));
        for (int i = 0; i < c.crowd; ++i)
            order[static_cast<std::size_t>(i)] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<unsigned>(c.crowd)));
        for (Collider* collider : crowd)
            collider->SetEnabled(false);
        for (int i : order)
            crowd[static_cast<std::size_t>(i)]->SetEnabled(true);
        local.Step(local.time.fixedDeltaTime);
        Journal expected;
        for (std::size_t a = 0; a < order.size(); ++a) {
            for (std::size_t b = a + 1; b < order.size(); ++b) {
                const std::string first = std::to_string(order[a]);
                const std::string second = std::to_string(order[b]);
                expected.push_back(first + "<" + second);
                expected.push_back(second + "<" + first);
            }
        }
        EXPECT_EQ(Take(), expected);
        EXPECT_EQ(local.physics.contactCount(), order.size() * (order.size() - 1) / 2);
    }
}

TEST_F(PhysicsWorldTest, ContactsEndedByACallbackAreNotDeliveredAnyMore) {
    GameObject& mouth = scene.CreateObject("mouth");
    mouth.AddComponent<SphereCollider>(1.0f).SetIsTrigger(true);
    mouth.AddComponent<Eater>();
    Ball("prop1", {0.5f, 0, 0}, false);
    Ball("prop2", {-0.5f, 0, 0}, false);
    FixedStep();
    EXPECT_EQ(Take(), (Journal{"mouth eats prop1", "mouth eats prop2"}))
        << "an eaten prop's own side of the contact is skipped";

    GameObject& booster = scene.CreateObject("booster");
    booster.transform.SetLocalPosition({20, 0, 0});
    booster.AddComponent<SphereCollider>(1.0f).SetIsTrigger(true);
    booster.AddComponent<Pickup>();
    Ball("first", {20.5f, 0, 0}, false);
    Ball("second", {19.5f, 0, 0}, false);
    FixedStep();
    EXPECT_EQ(Take(), (Journal{"booster taken by first"})) << "a deactivated object is taken once";
}

TEST_F(PhysicsWorldTest, ColliderEnabledAgainByACallbackIsReportedAtTheNextStep) {
    class Rearm : public Component {
    public:
        void OnTriggerEnter(Collider&) override {
            journal.push_back("rearm");
            auto* own = gameObject().GetComponent<Collider>();
            own->SetEnabled(false);
            own->SetEnabled(true);
        }
    };
    GameObject& mouth = Ball("mouth", {0, 0, 0}, true);
    mouth.AddComponent<Rearm>();
    Ball("prop", {0.5f, 0, 0}, false);
    FixedStep();
    EXPECT_EQ(Take(), (Journal{"mouth<prop", "rearm"}))
        << "the prop's side of the old pair is skipped";
    FixedStep();
    EXPECT_EQ(Take(), (Journal{"prop<mouth", "mouth<prop", "rearm"}));
}

TEST_F(PhysicsWorldTest, GridFindsTheSamePairsAsTestingEveryPair) {
    // Pairs recorded from either side, as sorted name pairs.
    static std::set<std::pair<std::string, std::string>> pairs;
    class PairRecorder : public Component {
    public:
        void OnTriggerEnter(Collider& other) override {
            std::string x = gameObject().name, y = other.gameObject().name;
            if (y < x) std::swap(x, y);
            pairs.insert({x, y});
        }
    };
    pairs.clear();
    scene.physics.SetCellSize(1.5f);
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> place(-20.0f, 20.0f);
    std::uniform_real_distribution<float> size(0.2f, 2.0f);
    std::uniform_real_distribution<float> angle(0.0f, 180.0f);
    std::vector<Collider*> all;
    for (int i = 0; i < 400; ++i) {
        GameObject& g = scene.CreateObject(std::to_string(i));
        g.transform.SetLocalPosition({place(gen), place(gen) * 0.2f, place(gen)});
        g.transform.SetLocalEulerAngles({angle(gen), angle(gen), angle(gen)});
        Collider* c = nullptr;
        switch (i % 4) {
            case 0:
                c = &g.AddComponent<SphereCollider>(size(gen));
                break;
            case 1:
                c = &g.AddComponent<CapsuleCollider>(size(gen), size(gen) * 3, i % 3);
                break;
            case 2:
                c = &g.AddComponent<BoxCollider>(glm::vec3(size(gen), size(gen), size(gen)));
                break;
            default:
                // Now and then one too large for the grid.
                c = &g.AddComponent<BoxCollider>(i % 40 == 3 ? glm::vec3(30, 1, 3)
                                                             : glm::vec3(size(gen)));
        }
        c->SetIsTrigger(i % 3 == 0);
        g.AddComponent<PairRecorder>();
        all.push_back(c);
    }
    FixedStep();

    std::vector<ColliderShape> shapes;
    for (const Collider* c : all)
        shapes.push_back(c->WorldShape());
    std::set<std::pair<std::string, std::string>> expected;
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (!all[i]->isTrigger() && !all[j]->isTrigger()) continue;
            if (!Overlaps(shapes[i], shapes[j])) continue;
            std::string x = all[i]->gameObject().name, y = all[j]->gameObject().name;
            if (y < x) std::swap(x, y);
            expected.insert({x, y});
        }
    }
    EXPECT_GT(expected.size(), 20u) << "the layout should produce contacts";
    EXPECT_EQ(pairs, expected);
    EXPECT_EQ(scene.physics.contactCount(), expected.size());
}

// Over many steps of moving, parenting, resizing, switching trigger flags and enabling, the grid
// kept from step to step reports exactly the pairs that began to overlap, holds exactly the
// pairs that overlap, and answers area queries as a test of every collider does.
TEST_F(PhysicsWorldTest, KeptGridMatchesTestingEveryPairStepAfterStep) {
    EveryPair every;
    scene.physics.SetCellSize(2.0f);
    std::mt19937 gen(3);
    std::uniform_real_distribution<float> place(-12.0f, 12.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<GameObject*>& objects = every.objects;
    std::vector<Collider*>& all = every.all;
    GameObject& carrier = scene.CreateObject("carrier");
    for (int i = 0; i < 160; ++i) {
        // Every eighth collider rides on the carrier, so moving it moves them.
        GameObject& g = scene.CreateObject(std::to_string(i), i % 8 == 0 ? &carrier : nullptr);
        g.transform.SetLocalPosition({place(gen), place(gen) * 0.2f, place(gen)});
        Collider* c = nullptr;
        if (i % 3 == 0) {
            c = &g.AddComponent<SphereCollider>(0.3f + unit(gen));
        } else if (i % 3 == 1) {
            c = &g.AddComponent<CapsuleCollider>(0.3f + unit(gen), 2.0f, i % 3);
        } else {
            // Now and then a floor too large for the grid.
            c = &g.AddComponent<BoxCollider>(i % 50 == 2 ? glm::vec3(30, 0.5f, 30)
                                                         : glm::vec3(0.5f + unit(gen)));
        }
        c->SetIsTrigger(i % 2 == 0);
        every.Add(g, *c);
    }
    std::set<std::size_t> reentered;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        reentered.clear();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const float roll = unit(gen);
            Transform& t = objects[i]->transform;
            if (roll < 0.15f) {
                t.SetLocalPosition(t.localPosition() +
                                   glm::vec3(unit(gen) - 0.5f, 0, unit(gen) - 0.5f));
            } else if (roll < 0.17f) {
                t.SetLocalEulerAngles({0, unit(gen) * 360, unit(gen) * 90});
            } else if (roll < 0.19f) {
                t.SetLocalScale(glm::vec3(0.5f + unit(gen)));
            } else if (roll < 0.20f) {
                all[i]->SetIsTrigger(!all[i]->isTrigger());
            } else if (roll < 0.21f) {
                if (auto* sphere = dynamic_cast<SphereCollider*>(all[i]))
                    sphere->SetRadius(0.3f + unit(gen) * 2);
            } else if (roll < 0.23f) {
                all[i]->SetEnabled(!all[i]->enabled());
                if (all[i]->enabled()) reentered.insert(i);
            }
        }
        if (step % 10 == 5) {
            carrier.transform.SetLocalPosition(carrier.transform.localPosition() +
                                               glm::vec3(1, 0, 0));
        }
        if (step == 30) scene.physics.SetCellSize(3.0f);
        // An outpost far away leaves most of the still colliders' extent empty.
        if (step == 20 || step == 40) objects[1]->transform.SetLocalPosition({5000, 0, -5000});
        every.StepAndCompare(scene, reentered);

        const glm::vec3 probe{place(gen), 0, place(gen)};
        const float radius = unit(gen) * 4;
        std::vector<Collider*> found;
        scene.physics.OverlapSphere(probe, radius, found, step % 2 == 0);
        std::vector<Collider*> expected;
        for (Collider* c : all) {
            if (!c->isActiveAndEnabled() || (step % 2 != 0 && c->isTrigger())) continue;
            if (Overlaps(ColliderShape::Sphere(probe, radius), c->WorldShape()))
                expected.push_back(c);
        }
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
}

// Movers creeping by less than their margin keep the neighbours they gathered; a crowd has more
// than a mover keeps, so its members search the grid; half the scene rests long enough to
// settle into the still grid, then moves again. The reported and held pairs must match a test
// of every pair at every step all the same, also when a collider is switched off and on again,
// or its trigger flag flipped, within one step.
TEST_F(PhysicsWorldTest, CreepingMoversAndCrowdsMatchTestingEveryPairStepAfterStep) {
    EveryPair every;
    scene.physics.SetCellSize(2.0f);
    std::mt19937 gen(11);
    std::uniform_real_distribution<float> place(-8.0f, 8.0f);
    std::uniform_real_distribution<float> crowd(-1.0f, 1.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<GameObject*>& objects = every.objects;
    std::vector<Collider*>& all = every.all;
    for (int i = 0; i < 240; ++i) {
        GameObject& g = scene.CreateObject(std::to_string(i));
        // The first fifty stand packed together, each touching most of the others.
        g.transform.SetLocalPosition(i < 50 ? glm::vec3(crowd(gen), crowd(gen), crowd(gen))
                                            : glm::vec3(place(gen), crowd(gen), place(gen)));
        Collider* c = nullptr;
        if (i % 5 == 4) {
            c = &g.AddComponent<BoxCollider>(glm::vec3(0.4f + unit(gen)));
        } else {
            c = &g.AddComponent<SphereCollider>(0.3f + 0.5f * unit(gen));
        }
        c->SetIsTrigger(i % 3 != 0);
        every.Add(g, *c);
    }
    std::set<std::size_t> reentered;
    for (int step = 0; step < 80; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        reentered.clear();
        for (std::size_t i = 0; i < all.size(); ++i) {
            // The odd ones rest for the first thirty steps, the even ones for the next thirty.
            if ((step < 30 && i % 2 == 1) || (step >= 30 && step < 60 && i % 2 == 0)) continue;
            const float roll = unit(gen);
            Transform& t = objects[i]->transform;
            if (roll < 0.6f) {
                const glm::vec3 creep(unit(gen) - 0.5f, unit(gen) - 0.5f, unit(gen) - 0.5f);
                t.SetLocalPosition(t.localPosition() + creep * 0.1f);
            } else if (roll < 0.62f) {
                t.SetLocalPosition(t.localPosition() + glm::vec3(unit(gen) * 3 - 1.5f, 0, 0));
            } else if (roll < 0.64f) {
                all[i]->SetIsTrigger(!all[i]->isTrigger());
            } else if (roll < 0.65f) {
                all[i]->SetIsTrigger(!all[i]->isTrigger());
                all[i]->SetIsTrigger(!all[i]->isTrigger());
            } else if (roll < 0.67f) {
                all[i]->SetEnabled(!all[i]->enabled());
                if (all[i]->enabled()) reentered.insert(i);
            } else if (roll < 0.68f && all[i]->enabled()) {
                all[i]->SetEnabled(false);
                all[i]->SetEnabled(true);
                reentered.insert(i);
            } else if (roll < 0.69f) {
                if (auto* sphere = dynamic_cast<SphereCollider*>(all[i]))
                    sphere->SetRadius(0.3f + unit(gen));
            }
        }
        every.StepAndCompare(scene, reentered);
    }
}

// A field that fills with everything moving, then settles but for a few wanderers that roam
// far outside it, leaving behind cells they no longer use and neighbour lists no one holds.
// The reported and held pairs must match a test of every pair at every step.
TEST_F(PhysicsWorldTest, WanderersLeavingASettledFieldMatchTestingEveryPair) {
    EveryPair every;
    scene.physics.SetCellSize(2.0f);
    std::mt19937 gen(5);
    std::uniform_real_distribution<float> place(-20.0f, 20.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 480; ++i) {
        GameObject& g = scene.CreateObject(std::to_string(i));
        g.transform.SetLocalPosition({place(gen), unit(gen), place(gen)});
        Collider* c =
            i % 7 == 3
                ? static_cast<Collider*>(&g.AddComponent<BoxCollider>(glm::vec3(0.5f + unit(gen))))
                : &g.AddComponent<SphereCollider>(0.3f + unit(gen));
        c->SetIsTrigger(i % 2 == 0);
        every.Add(g, *c);
    }
    for (int step = 0; step < 48; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (std::size_t i = 0; i < every.objects.size(); ++i) {
            if (step >= 6 && i % 16 != 0) continue;
            Transform& t = every.objects[i]->transform;
            glm::vec3 to = t.localPosition() + glm::vec3(unit(gen) - 0.5f, 0, unit(gen) - 0.5f);
            // Now and then a wanderer heads out, then comes back through the field.
            if (step >= 6 && i % 32 == 0) to.x += step < 32 ? 9.0f : -12.0f;
            t.SetLocalPosition(to);
        }
        every.StepAndCompare(scene, {});
    }
}

// A settled floor and a settled shelf far above it, with empty layers between, as a level's
// floor props and the tops of its tall ones; climbers rise from one to the other and back
// through the empty layers while floor props are switched off and on, so that the still grid
// is rebuilt with climbers at every height. Pairs and sphere queries must match a test of
// every collider at every step.
TEST_F(PhysicsWorldTest, ClimbersBetweenAFloorAndAShelfFarAboveMatchTestingEveryPair) {
    EveryPair every;
    scene.physics.SetCellSize(2.0f);
    std::mt19937 gen(23);
    std::uniform_real_distribution<float> place(-16.0f, 16.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    constexpr int kClimbers = 40;
    constexpr float kShelf = 30.0f;
    for (int i = 0; i < 400; ++i) {
        GameObject& g = scene.CreateObject(std::to_string(i));
        // The climbers first, then the props, a quarter of them up on the shelf.
        const float height = i < kClimbers ? 0.0f : (i % 4 == 0 ? kShelf : 0.0f);
        g.transform.SetLocalPosition({place(gen), height + unit(gen), place(gen)});
        Collider* c =
            i % 5 == 2
                ? static_cast<Collider*>(&g.AddComponent<BoxCollider>(glm::vec3(0.5f + unit(gen))))
                : &g.AddComponent<SphereCollider>(0.3f + unit(gen));
        c->SetIsTrigger(i < kClimbers || i % 2 == 0);
        every.Add(g, *c);
    }
    std::set<std::size_t> reentered;
    for (int step = 0; step < 90; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        reentered.clear();
        for (std::size_t i = 0; i < every.objects.size(); ++i) {
            Transform& t = every.objects[i]->transform;
            if (i < kClimbers) {
                // Up for thirty steps, down for thirty, up again, wandering a little.
                const float rise = (step / 30) % 2 == 0 ? 1.0f : -1.0f;
                t.SetLocalPosition(t.localPosition() +
                                   glm::vec3(unit(gen) - 0.5f, rise, unit(gen) - 0.5f));
            } else if (step >= 10 && unit(gen) < 0.04f) {
                Collider& c = *every.all[i];
                c.SetEnabled(!c.enabled());
                if (c.enabled()) reentered.insert(i);
            }
        }
        every.StepAndCompare(scene, reentered);

        const glm::vec3 probe{place(gen), unit(gen) * (kShelf + 2), place(gen)};
        const float radius = 1.0f + unit(gen) * 3;
        std::vector<Collider*> found;
        scene.physics.OverlapSphere(probe, radius, found);
        std::vector<Collider*> expected;
        for (Collider* c : every.all) {
            if (c->isActiveAndEnabled() &&
                Overlaps(ColliderShape::Sphere(probe, radius), c->WorldShape())) {
                expected.push_back(c);
            }
        }
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
}

// A world that tests its movers on the frame's threads from a few hundred on: the contacts
// reported, their order and the pairs held are the same whatever the number of threads, and
// match a test of every pair. Spheres, capsules and boxes wander over still props, a crowd too
// dense for the neighbour lists and a floor too large for the grid; now and then one is switched
// off and on.
TEST(PhysicsWorldThreadsTest, PairsAndTheirOrderAreTheSameWhateverTheThreads) {
    struct Run {
        std::vector<std::string> journal;
        std::vector<std::size_t> contacts;  // after each step
    };
    const auto run = [](int threads) {
        SetWorkerThreads(threads);
        Scene scene;
        scene.physics.SetCellSize(2.0f);
        scene.physics.SetSplitFrom(300);
        std::mt19937 gen(41);
        std::uniform_real_distribution<float> place(-28.0f, 28.0f);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        GameObject& floor = scene.CreateObject("floor");
        floor.AddComponent<BoxCollider>(glm::vec3(90, 1, 90)).SetIsTrigger(true);
        std::vector<GameObject*> movers;
        std::vector<Collider*> colliders;
        for (int i = 0; i < 800; ++i) {
            GameObject& g = scene.CreateObject(std::to_string(i));
            // The first fifty crowd into one spot.
            const glm::vec3 at = i < 50 ? glm::vec3(unit(gen), 0, unit(gen))
                                        : glm::vec3(place(gen), unit(gen), place(gen));
            g.transform.SetLocalPosition(at);
            Collider* c;
            if (i % 5 == 3) {
                c = &g.AddComponent<CapsuleCollider>(0.3f + unit(gen) * 0.5f, 1.5f);
            } else if (i % 5 == 4) {
                c = &g.AddComponent<BoxCollider>(glm::vec3(0.5f + unit(gen)));
            } else {
                c = &g.AddComponent<SphereCollider>(0.3f + unit(gen) * 0.7f);
            }
            c->SetIsTrigger(i % 3 != 0);
            g.AddComponent<Recorder>();
            colliders.push_back(c);
            // Three in four move at every step; the rest settle into the still grid.
            if (i % 4 != 0) movers.push_back(&g);
        }
        Run out;
        journal.clear();
        for (int step = 0; step < 16; ++step) {
            for (GameObject* g : movers) {
                Transform& t = g->transform;
                t.SetLocalPosition(t.localPosition() +
                                   glm::vec3(unit(gen) - 0.5f, 0.0f, unit(gen) - 0.5f));
            }
            for (int k = 0; k < 10; ++k) {
                Collider* c = colliders[static_cast<std::size_t>(unit(gen) * 799)];
                c->SetEnabled(!c->enabled());
            }
            scene.Step(scene.time.fixedDeltaTime);
            out.contacts.push_back(scene.physics.contactCount());
        }
        if (threads == 1) {
            std::size_t touching = 0;
            const std::vector<Collider*>& live = scene.physics.colliders();
            for (std::size_t i = 0; i < live.size(); ++i) {
                for (std::size_t j = i + 1; j < live.size(); ++j) {
                    if (!live[i]->isTrigger() && !live[j]->isTrigger()) continue;
                    if (Overlaps(live[i]->WorldShape(), live[j]->WorldShape())) ++touching;
                }
            }
            EXPECT_EQ(out.contacts.back(), touching);
        }
        out.journal = std::exchange(journal, {});
        SetWorkerThreads(1);
        return out;
    };
    const Run serial = run(1);
    ASSERT_GT(serial.journal.size(), 300u);
    for (const int threads : {2, 3, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const Run split = run(threads);
        EXPECT_EQ(split.contacts, serial.contacts);
        EXPECT_TRUE(split.journal == serial.journal);
    }
}

// A mover that gathered a neighbour keeps it while it stays inside its margin, even once the
// neighbour grows too large for the grid; the two must still meet once, not twice.
TEST_F(PhysicsWorldTest, ANeighbourGrownTooLargeForTheGridIsMetOnce) {
    scene.physics.SetCellSize(1.0f);
    GameObject& a = Ball("a", {0, 0, 0}, true);
    GameObject& b = Ball("b", {1.05f, 0, 0}, true);
    FixedStep();
    EXPECT_TRUE(Take().empty());
    // Now a spans far more cells than the grid takes, and ends just short of b.
    auto& grown = *a.GetComponent<SphereCollider>();
    grown.SetCenter({-40, 0, 0});
    grown.SetRadius(40.5f);
    FixedStep();
    EXPECT_TRUE(Take().empty());
    b.transform.SetLocalPosition({0.99f, 0, 0});
    FixedStep();
    EXPECT_EQ(Take(), (Journal{"a<b", "b<a"}));
    EXPECT_EQ(scene.physics.contactCount(), 1u);
    b.transform.SetLocalPosition({0.98f, 0, 0});
    FixedStep();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(scene.physics.contactCount(), 1u);
}

TEST_F(PhysicsWorldTest, BrokenPosesTouchNothingAndHugeCollidersStillWork) {
    Ball("lost", {std::nanf(""), 0, 0}, true);
    Ball("huge", {0, 0, 0}, false, 1e30f);
    Ball("mouth", {5, 0, 0}, true);
    FixedStep();
    EXPECT_EQ(Take(), (Journal{"huge<mouth", "mouth<huge"}));
}

TEST_F(PhysicsWorldTest, PosesAtTheFloatLimitTouchWhileFiniteAndNothingPastIt) {
    // Cells as large as the floats allow: a mover's margin would carry its box past the limit.
    const float edge = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float side : {edge, -edge}) {
        SCOPED_TRACE(side);
        Scene local;
        local.physics.SetCellSize(1e38f);
        GameObject& mouth = local.CreateObject("mouth");
        mouth.transform.SetLocalPosition({side, 0, 0});
        mouth.AddComponent<SphereCollider>(1.0f).SetIsTrigger(true);
        mouth.AddComponent<Recorder>();
        GameObject& prop = local.CreateObject("prop");
        prop.transform.SetLocalPosition({side, 0, 0});
        prop.AddComponent<SphereCollider>(1.0f);
        prop.AddComponent<Recorder>();
        local.Step(local.time.fixedDeltaTime);
        EXPECT_EQ(Take(), (Journal{"mouth<prop", "prop<mouth"}));

        std::vector<Collider*> found;
        for (const float past : {std::copysign(inf, side), std::nanf("")}) {
            mouth.transform.SetLocalPosition({past, 0, 0});
            local.Step(local.time.fixedDeltaTime);
            EXPECT_EQ(local.physics.contactCount(), 0u);
            EXPECT_EQ(local.physics.OverlapSphere({side, 0, 0}, 2.0f, found), 1);
            found.clear();
            mouth.transform.SetLocalPosition({side, 0, 0});
            local.Step(local.time.fixedDeltaTime);
            EXPECT_EQ(Take(), (Journal{"mouth<prop", "prop<mouth"})) << "touching again";
        }
    }
}

TEST_F(PhysicsWorldTest, ATurnOfNegativeZerosIsNoTurn) {
    // The same pose written with negative zeros places and sizes a sphere as the plain one.
    struct Case {
        glm::quat turn;
        glm::vec3 scale;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f, 0.0f}, glm::vec3(1.0f)},
        {{1.0f, -0.0f, -0.0f, -0.0f}, glm::vec3(1.0f)},
        {{1.0f, 0.0f, -0.0f, 0.0f}, glm::vec3(1.0f)},
    };
    for (const Case& c : cases) {
        Scene local;
        GameObject& mouth = local.CreateObject("mouth");
        mouth.transform.SetLocalPosition({0.99f, 0, 0});
        mouth.transform.SetLocalRotation(c.turn);
        mouth.transform.SetLocalScale(c.scale);
        auto& sphere = mouth.AddComponent<SphereCollider>(0.5f);
        sphere.SetIsTrigger(true);
        mouth.AddComponent<Recorder>();
        GameObject& prop = local.CreateObject("prop");
        prop.AddComponent<SphereCollider>(0.5f);
        prop.AddComponent<Recorder>();
        local.Step(local.time.fixedDeltaTime);
        EXPECT_EQ(Take(), (Journal{"mouth<prop", "prop<mouth"}));
        glm::vec3 center;
        float radius;
        sphere.WorldSphere(center, radius);
        EXPECT_EQ(center, glm::vec3(0.99f, 0, 0));
        EXPECT_EQ(radius, 0.5f);
    }
}

TEST_F(PhysicsWorldTest, OverlapSphereListsTouchingCollidersInIdOrder) {
    GameObject& far = Ball("far", {5, 0, 0}, false);
    GameObject& trigger = Ball("trigger", {0.5f, 0, 0}, true);
    GameObject& solid = Ball("solid", {-0.5f, 0, 0}, false);
    GameObject& off = Ball("off", {0, 0.5f, 0}, false);
    off.GetComponent<Collider>()->SetEnabled(false);
    FixedStep();
    (void)far;

    std::vector<Collider*> out;
    EXPECT_EQ(scene.physics.OverlapSphere({0, 0, 0}, 0.25f, out), 2);
    EXPECT_EQ(out, (std::vector<Collider*>{trigger.GetComponent<Collider>(),
                                           solid.GetComponent<Collider>()}));
    out.clear();
    EXPECT_EQ(scene.physics.OverlapSphere({0, 0, 0}, 0.25f, out, false), 1);
    EXPECT_EQ(out.front(), solid.GetComponent<Collider>());
    EXPECT_EQ(scene.physics.OverlapSphere({0, 0, 0}, -1.0f, out), 0);
}

// A filter is told each found collider's bounds as the collider itself reports them (moved
// since the last step, turned, scaled, on a parent, of every kind), and what it turns down is
// all that is left out: the rest keep the order of ids, searched cell by cell or all at once.
TEST_F(PhysicsWorldTest, OverlapSphereAsksTheFilterWithEachFoundCollidersOwnBounds) {
    GameObject& parent = scene.CreateObject("parent");
    parent.transform.SetLocalPosition({0.5f, 0.25f, 0});
    parent.transform.SetLocalEulerAngles({0, 30, 10});
    parent.transform.SetLocalScale(glm::vec3(1.5f));
    for (int i = 0; i < 24; ++i) {
        const float x = static_cast<float>(i % 6) - 2.5f;
        const float z = static_cast<float>(i / 6) - 1.5f;
        GameObject& g = scene.CreateObject(std::string("c").append(std::to_string(i)));
        if (i % 5 == 0) g.SetParent(&parent);
        g.transform.SetLocalPosition({x, 0.1f * static_cast<float>(i % 3), z});
        if (i % 4 == 1) g.transform.SetLocalEulerAngles({15, 40, 0});
        Collider* c = nullptr;
        switch (i % 3) {
            case 0:
                c = &g.AddComponent<SphereCollider>(0.4f);
                break;
            case 1:
                c = &g.AddComponent<CapsuleCollider>(0.3f, 1.2f, i % 2);
                break;
            default:
                c = &g.AddComponent<BoxCollider>(glm::vec3(0.6f, 0.3f, 0.5f));
                break;
        }
        c->SetIsTrigger(i % 2 == 0);
    }
    FixedStep();
    // Poses changed after the step: the query reads them anew.
    parent.transform.SetLocalPosition({-0.5f, 0, 0.25f});
    scene.Find("c7")->transform.SetLocalPosition({0.2f, 0.3f, 0.1f});

    struct Asked {
        std::vector<Bounds> boxes;
    };
    const PhysicsWorld::BoundsFilter eastOnly{
        [](const void* context, const Bounds& box) {
            const_cast<Asked*>(static_cast<const Asked*>(context))->boxes.push_back(box);
            return box.center().x > 0.0f;
        },
        nullptr};
    const auto same = [](const Bounds& a, const Bounds& b) {
        return a.min == b.min && a.max == b.max;
    };
    struct Case {
        float radius;  // 2.5 searches the cells, 400 takes every collider in id order
        bool includeTriggers;
    };
    for (const Case k :
         {Case{2.5f, true}, Case{2.5f, false}, Case{400.0f, true}, Case{400.0f, false}}) {
        SCOPED_TRACE(std::to_string(k.radius) + (k.includeTriggers ? " with" : " without"));
        std::vector<Collider*> all;
        scene.physics.OverlapSphere({0, 0, 0}, k.radius, all, k.includeTriggers);
        ASSERT_GT(all.size(), 4u);
        Asked asked;
        PhysicsWorld::BoundsFilter filter = eastOnly;
        filter.context = &asked;
        std::vector<Collider*> kept;
        std::vector<Collider*> expected;
        for (Collider* c : all) {
            if (c->bounds().center().x > 0.0f) expected.push_back(c);
        }
        ASSERT_FALSE(expected.empty());
        ASSERT_LT(expected.size(), all.size());
        EXPECT_EQ(scene.physics.OverlapSphere({0, 0, 0}, k.radius, kept, k.includeTriggers, filter),
                  static_cast<int>(expected.size()));
        EXPECT_EQ(kept, expected);
        // Asked once about each found collider, with exactly its bounds.
        ASSERT_EQ(asked.boxes.size(), all.size());
        for (Collider* c : all) {
            EXPECT_EQ(std::count_if(asked.boxes.begin(), asked.boxes.end(),
                                    [&](const Bounds& b) { return same(b, c->bounds()); }),
                      1)
                << c->gameObject().name;
        }
    }
}

// A collider switched off leaves its slot, and its shape's room when it is no sphere, to the
// next one switched on; that one, of any kind, must touch by its own shape alone.
TEST_F(PhysicsWorldTest, ASlotLeftByOneKindOfColliderServesAnyOther) {
    enum class Kind { Sphere, Capsule, Box };
    const auto add = [](GameObject& g, Kind kind, float reach) -> Collider& {
        switch (kind) {
            case Kind::Sphere:
                return g.AddComponent<SphereCollider>(reach);
            case Kind::Capsule:
                return g.AddComponent<CapsuleCollider>(reach, reach * 2, 0);
            case Kind::Box:
                break;
        }
        return g.AddComponent<BoxCollider>(glm::vec3(reach * 2));
    };
    const Kind kinds[] = {Kind::Sphere, Kind::Capsule, Kind::Box};
    for (const Kind before : kinds) {
        for (const Kind after : kinds) {
            SCOPED_TRACE(std::to_string(static_cast<int>(before)) + " then " +
                         std::to_string(static_cast<int>(after)));
            Scene local;
            GameObject& probe = local.CreateObject("probe");
            probe.AddComponent<SphereCollider>(0.5f);
            probe.AddComponent<Recorder>();
            // A wide one reaching the probe, then switched off.
            GameObject& wide = local.CreateObject("wide");
            wide.transform.SetLocalPosition({3, 0, 0});
            add(wide, before, 3.0f).SetIsTrigger(true);
            wide.AddComponent<Recorder>();
            local.Step(local.time.fixedDeltaTime);
            EXPECT_EQ(Take(), (Journal{"probe<wide", "wide<probe"}));
            wide.GetComponent<Collider>()->SetEnabled(false);
            // A small one in its slot, first out of the wide one's reach, then on the probe.
            GameObject& small = local.CreateObject("small");
            small.transform.SetLocalPosition({5, 0, 0});
            Collider& c = add(small, after, 0.5f);
            c.SetIsTrigger(true);
            small.AddComponent<Recorder>();
            local.Step(local.time.fixedDeltaTime);
            EXPECT_TRUE(Take().empty());
            std::vector<Collider*> found;
            EXPECT_EQ(local.physics.OverlapSphere({2.5f, 0, 0}, 0.1f, found), 0);
            small.transform.SetLocalPosition({0.8f, 0, 0});
            local.Step(local.time.fixedDeltaTime);
            EXPECT_EQ(Take(), (Journal{"probe<small", "small<probe"}));
            EXPECT_EQ(local.physics.OverlapSphere({0.4f, 0, 0}, 0.1f, found), 2);
            EXPECT_EQ(local.physics.contactCount(), 1u);
        }
    }
}

TEST_F(PhysicsWorldTest, RejectsBadSettings) {
    EXPECT_THROW(scene.physics.SetCellSize(0.0f), std::invalid_argument);
    EXPECT_THROW(scene.physics.SetCellSize(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(scene.physics.SetBounds({0, 0, 0}, {-1, 1, 1}), std::invalid_argument);
    EXPECT_THROW(scene.physics.SetSplitFrom(0), std::invalid_argument);
    EXPECT_FLOAT_EQ(scene.physics.cellSize(), 4.0f);
    EXPECT_EQ(scene.physics.splitFrom(), 4096u);
    EXPECT_FALSE(scene.physics.hasBounds());
}

}  // namespace
}  // namespace engine
