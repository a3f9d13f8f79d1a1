/*
 * Drives a Scene through frames, switches and moves, and checks which callbacks its components
 * get, in what order, and what lookups and transforms answer. Probe, Hook and Recorder write
 * "name.Callback" lines to one shared journal, which the ordering tests compare with an exact
 * list. New components wait for Step or FlushCreated, while SetActive and Instantiate can wake
 * them on the spot. The fixture empties the journal before each test, and tests empty it again
 * once their setup has run, so that just the part under test is compared.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Lives at namespace scope so that it outlasts a test's local Scene: components still write to it
// while the scene is being destroyed.
std::vector<std::string> journal;

// Records its callbacks in a single list, which shows the order between objects as well as between
// phases. The pause callback adds its argument as a digit, so a pause reads "o.Pause1" and a
// resume "o.Pause0".
class Probe : public Component {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    std::string name;
    void Awake() override { journal.push_back(name + ".Awake"); }
    void OnEnable() override { journal.push_back(name + ".OnEnable"); }
    void Start() override { journal.push_back(name + ".Start"); }
    void Update() override { journal.push_back(name + ".Update"); }
    void LateUpdate() override { journal.push_back(name + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(name + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(name + ".OnDestroy"); }
    void OnApplicationPause(bool p) override {
        journal.push_back(name + ".Pause" + (p ? "1" : "0"));
    }
    void OnApplicationQuit() override { journal.push_back(name + ".Quit"); }
};

// Activates another object from its Update, the way a panel shows a child mid-frame.
class Activator : public Component {
public:
    GameObject* target = nullptr;
    void Update() override {
        // The activeSelf check limits this to one switch: in later frames the target is already
        // on. With no target set, Update does nothing.
        if (target && !target->activeSelf()) target->SetActive(true);
    }
};

class SceneTest : public ::testing::Test {
protected:
    // Without this, lines left by an earlier test, those of its scene's teardown among them, would
    // count in the next comparison.
    void SetUp() override { journal.clear(); }
};

TEST_F(SceneTest, NewObjectsWakeAllBeforeAnyIsEnabledThenStartBeforeUpdate) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    parent.AddComponent<Probe>("p");
    GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Probe>("c");
    EXPECT_TRUE(journal.empty()) << "components wait for the flush";
    scene.Step(0.016);
    // Each phase finishes for both objects before the next one begins, and within a phase the
    // parent comes before the child.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "c.Awake", "p.OnEnable", "c.OnEnable",
                                                 "p.Start", "c.Start", "p.Update", "c.Update",
                                                 "p.LateUpdate", "c.LateUpdate"}));
}

TEST_F(SceneTest, DeactivationRunsChildrenFirstAndActivationParentsFirst) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    parent.AddComponent<Probe>("p");
    GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Probe>("c");
    scene.Step(0.016);
    journal.clear();

    // Changes the parent's own flag alone. The child keeps activeSelf true and is merely inactive
    // through its parent, which is why switching the parent back on is enough to revive it.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    // No Step runs between the switches, so these callbacks come from inside SetActive. Awake and
    // Start are absent because both ran in the first frame and are not repeated.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"c.OnDisable", "p.OnDisable", "p.OnEnable", "c.OnEnable"}));
}

TEST_F(SceneTest, ObjectActivatedMidFrameStartsNextFrameBeforeItsFirstUpdate) {
    Scene scene;
    GameObject& later = scene.CreateObject("later");
    later.AddComponent<Probe>("l");
    // Switched off before the first Step, so the probe has not had its Awake yet and the first
    // activation must deliver it.
    later.SetActive(false);
    GameObject& driver = scene.CreateObject("driver");
    driver.AddComponent<Activator>().target = &later;
    scene.Step(0.016);
    // Both lines come from the SetActive call inside the driver's Update. LateUpdate is missing
    // too, although that phase still lay ahead in this frame; Start has to come first, and it
    // waits for the next Step.
    EXPECT_EQ(journal, (std::vector<std::string>{"l.Awake", "l.OnEnable"}))
        << "woken when first activated, no Update in the frame it appeared";
    journal.clear();
    scene.Step(0.016);
    EXPECT_EQ(journal, (std::vector<std::string>{"l.Start", "l.Update", "l.LateUpdate"}));
}

TEST_F(SceneTest, InactiveObjectDoesNotWakeUntilActivated) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Probe>("o");
    o.SetActive(false);
    scene.Step(0.016);
    EXPECT_TRUE(journal.empty());
    o.SetActive(true);
    // There is no Step after the switch: SetActive itself delivers the overdue Awake and then
    // OnEnable.
    EXPECT_EQ(journal, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
}

TEST_F(SceneTest, DisabledComponentSkipsUpdatesAndRestartsNothing) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    Probe& p = o.AddComponent<Probe>("o");
    scene.Step(0.016);
    journal.clear();
    // Switches one component while its object stays active. The frame that follows adds nothing to
    // the journal, so the four expected lines are the two switches and the single frame after
    // them.
    p.SetEnabled(false);
    scene.Step(0.016);
    p.SetEnabled(true);
    scene.Step(0.016);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"o.OnDisable", "o.OnEnable", "o.Update", "o.LateUpdate"}));
}

TEST_F(SceneTest, PauseQuitAndTeardownReachLiveComponents) {
    {
        // The inner scope ends the scene before the journal is compared, so its teardown callbacks
        // are part of the list.
        Scene scene;
        GameObject& o = scene.CreateObject("o");
        o.AddComponent<Probe>("o");
        GameObject& off = scene.CreateObject("off");
        off.AddComponent<Probe>("off");
        // Done before the first Step, so this probe never wakes; that keeps it out of pause and
        // quit as well as out of the teardown.
        off.SetActive(false);
        scene.Step(0.016);
        journal.clear();
        scene.ApplicationPause(true);
        scene.ApplicationPause(false);
        scene.ApplicationQuit();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"o.Pause1", "o.Pause0", "o.Quit", "o.OnDisable",
                                                 "o.OnDestroy"}))
        << "a never-woken component is not destroyed";
}

// A component that runs a step of a test from its OnEnable or OnDisable, the way a pool
// re-parents or switches objects from those callbacks, and counts its own calls.
class Hook : public Component {
public:
    explicit Hook(std::string n) : name(std::move(n)) {}
    std::string name;
    std::function<void()> onEnable;
    std::function<void()> onDisable;
    int enables = 0;
    int disables = 0;
    void OnEnable() override {
        ++enables;
        journal.push_back(name + ".OnEnable");
        // The step is moved out of the member before it is called, so it runs once: if it causes
        // this hook to be enabled again, the nested call finds the member empty instead of
        // recursing. OnDisable does the same with its own step.
        if (onEnable) std::exchange(onEnable, nullptr)();
    }
    void OnDisable() override {
        ++disables;
        journal.push_back(name + ".OnDisable");
        if (onDisable) std::exchange(onDisable, nullptr)();
    }
};

// Every hook of the scene is live exactly when its object is active, and was never enabled or
// disabled twice in a row.
void ExpectSettled(const Scene& scene, const std::string& what) {
    for (const auto& o : scene.objects()) {
        for (const auto& c : o->components()) {
            const auto* h = dynamic_cast<const Hook*>(c.get());
            if (!h) continue;
            EXPECT_EQ(h->isActiveAndEnabled(), o->activeInHierarchy()) << what << ": " << h->name;
            // Enabled 3 times and disabled 2 gives 1, right for a live hook. A repeated OnEnable
            // would give 2, and a lost OnDisable would leave 1 on a hook that is off.
            EXPECT_EQ(h->enables - h->disables, h->isActiveAndEnabled() ? 1 : 0)
                << what << ": " << h->name << " enabled " << h->enables << ", disabled "
                << h->disables;
        }
    }
}

// Each case gets a scene of its own. The arrange function plants a step in one hook, a single
// SetActive on the container starts the walk that triggers it, and the outcome is checked right
// away and again one frame later. The callback counts are checked by ExpectSettled, the final
// state of each named hook by the case's live list.
TEST_F(SceneTest, CallbacksThatMoveOrSwitchObjectsNeverMakeAWalkSkipRepeatOrOverrun) {
    // The container holds a, b, c, d; deactivation walks them d, c, b, a and activation a, b,
    // c, d. One of them, from its callback, changes the tree the walk is in.
    struct Tree {
        Scene* scene;
        GameObject* container;
        GameObject* pool;    // inactive, where a pool puts what it takes back
        GameObject* holder;  // active, elsewhere
        GameObject* stray;   // active, under the holder
        std::map<std::string, GameObject*> kids;
        std::map<std::string, Hook*> hooks;
    };
    struct Case {
        const char* what;
        bool deactivate;  // the walk under test; the other one built the tree
        std::function<void(Tree&)> arrange;
        std::vector<std::string> live;  // hooks of a, b, c, c1, d live afterwards
    };
    const Case cases[] = {
        {"d's OnDisable pools b and c",
         true,
         [](Tree& t) {
             // b and c have not been walked yet when they leave for the inactive pool. Each must
             // still end with one OnDisable for its one OnEnable, whether the move or the walk
             // delivers it.
             t.hooks["d"]->onDisable = [&t] {
                 t.kids["b"]->SetParent(t.pool);
                 t.kids["c"]->SetParent(t.pool);
             };
         },
         {}},
        {"d's OnDisable moves a and b to the active holder",
         true,
         [](Tree& t) {
             // a and b are still ahead of the walk and land under an active parent, so a walk that
             // went on to disable them from a stale list would leave them wrongly off.
             t.hooks["d"]->onDisable = [&t] {
                 t.kids["a"]->SetParent(t.holder);
                 t.kids["b"]->SetParent(t.holder);
             };
         },
         {"a", "b"}},
        {"b's OnDisable moves the already walked c and d to the holder",
         true,
         [](Tree& t) {
             // c and d have already had their OnDisable, so arriving under the active holder has
             // to enable them again, c1 along with c.
             t.hooks["b"]->onDisable = [&t] {
                 t.kids["c"]->SetParent(t.holder);
                 t.kids["d"]->SetParent(t.holder);
             };
         },
         {"c", "c1", "d"}},
        {"c's OnDisable brings an active stray in",
         true,
         [](Tree& t) { t.hooks["c"]->onDisable = [&t] { t.stray->SetParent(t.container); }; },
         {}},
        {"b's OnDisable switches the walked d off and on again",
         true,
         [](Tree& t) {
             // d ends with its own flag on but under an inactive container, so switching it back
             // on must not enable it, nor may it get a second OnDisable.
             t.hooks["b"]->onDisable = [&t] {
                 t.kids["d"]->SetActive(false);
                 t.kids["d"]->SetActive(true);
             };
         },
         {}},
        {"d's OnDisable switches c off",
         true,
         [](Tree& t) { t.hooks["d"]->onDisable = [&t] { t.kids["c"]->SetActive(false); }; },
         {}},
        {"a's OnEnable moves b and c to the holder",
         false,
         [](Tree& t) {
             // b and c leave before the activation reaches them. The holder is active, so they
             // must come alive there, and the walk must not enable them once more.
             t.hooks["a"]->onEnable = [&t] {
                 t.kids["b"]->SetParent(t.holder);
                 t.kids["c"]->SetParent(t.holder);
             };
         },
         {"a", "b", "c", "c1", "d"}},
        {"b's OnEnable pools a and c",
         false,
         [](Tree& t) {
             // One of each kind: a is already enabled and has to be disabled by the move, while c
             // is still ahead and must end off, with c1 below it.
             t.hooks["b"]->onEnable = [&t] {
                 t.kids["a"]->SetParent(t.pool);
                 t.kids["c"]->SetParent(t.pool);
             };
         },
         {"b", "d"}},
        {"a's OnEnable switches b off",
         false,
         [](Tree& t) { t.hooks["a"]->onEnable = [&t] { t.kids["b"]->SetActive(false); }; },
         {"a", "c", "c1", "d"}},
        {"a's OnEnable moves c's child out to the holder",
         false,
         [](Tree& t) { t.hooks["a"]->onEnable = [&t] { t.kids["c1"]->SetParent(t.holder); }; },
         {"a", "b", "c", "c1", "d"}},
        {"b's OnEnable switches the container off",
         false,
         [](Tree& t) { t.hooks["b"]->onEnable = [&t] { t.container->SetActive(false); }; },
         {}},
    };
    for (const Case& c : cases) {
        journal.clear();
        Scene scene;
        // Sets the scene pointer alone; the remaining pointers start null and the maps empty until
        // the lines below fill them. The planted steps capture this tree by reference, so it has
        // to stay alive while the scene runs them.
        Tree t{&scene};
        t.container = &scene.CreateObject("container");
        t.pool = &scene.CreateObject("pool");
        t.pool->SetActive(false);
        t.holder = &scene.CreateObject("holder");
        t.holder->AddComponent<Hook>("holder");
        for (const char* name : {"a", "b", "c", "d"}) {
            t.kids[name] = &scene.CreateObject(name, t.container);
            t.hooks[name] = &t.kids[name]->AddComponent<Hook>(name);
        }
        // Gives the walk a second level: c1 follows c when c is moved or switched, unless a case
        // moves c1 by itself.
        t.kids["c1"] = &scene.CreateObject("c1", t.kids["c"]);
        t.hooks["c1"] = &t.kids["c1"]->AddComponent<Hook>("c1");
        t.stray = &scene.CreateObject("stray", t.holder);
        t.stray->AddComponent<Hook>("stray");
        // Comes before the Step, so in an activation case the hooks under the container have not
        // been enabled yet. In a deactivation case the Step enables them first.
        if (!c.deactivate) t.container->SetActive(false);
        scene.Step(0.016);

        c.arrange(t);
        // The whole walk, with the planted step nested inside it, runs within this call.
        t.container->SetActive(!c.deactivate);
        ExpectSettled(scene, c.what);
        for (const auto& [name, hook] : t.hooks) {
            const bool expected = std::find(c.live.begin(), c.live.end(), name) != c.live.end();
            EXPECT_EQ(hook->isActiveAndEnabled(), expected) << c.what << ": " << name;
        }
        // One more frame would bring out anything the walk left pending, such as a late or
        // repeated enabling.
        scene.Step(0.016);
        ExpectSettled(scene, std::string(c.what) + ", a frame later");
    }
}

TEST_F(SceneTest, InstantiateWakesTheTemplateTreeAtOnce) {
    Scene scene;
    scene.Step(0.016);
    GameObject& root = scene.Instantiate([](Scene& s, GameObject* parent) -> GameObject& {
        GameObject& r = s.CreateObject("r", parent);
        r.AddComponent<Probe>("r");
        s.CreateObject("leaf", &r).AddComponent<Probe>("leaf");
        return r;
    });
    EXPECT_EQ(root.name, "r");
    // No Step follows Instantiate, so these lines were written before it returned. Start is not
    // among them.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.Awake", "leaf.Awake", "r.OnEnable", "leaf.OnEnable"}));
    EXPECT_NE(root.FindChild("leaf"), nullptr);
}

// The update lists are closed up only now and then: however many holes the switching leaves,
// every frame updates each live component once, in the order they were last enabled.
TEST_F(SceneTest, UpdatesFollowTheEnablingOrderThroughAnyNumberOfSwitches) {
    Scene scene;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 40; ++i) {
        GameObject& o = scene.CreateObject(std::to_string(i));
        o.AddComponent<Probe>(std::to_string(i));
        objects.push_back(&o);
    }
    scene.Step(0.016);
    std::vector<std::string> enabled;  // the model: live ones by their last enabling
    for (int i = 0; i < 40; ++i)
        enabled.push_back(std::to_string(i));
    // A fixed start makes each run switch the same objects in the same order, so a failing frame
    // can be reproduced.
    uint32_t state = 7;
    for (int frame = 0; frame < 60; ++frame) {
        // From one switch a frame to half of them at once.
        const int switches = 1 + frame % 20;
        for (int k = 0; k < switches; ++k) {
            state = state * 1664525u + 1013904223u;
            // The lowest bits of such a generator repeat after a few steps, so eight are dropped
            // before the value is reduced to 0..39. The same object may be drawn twice in a frame
            // and is then switched twice.
            const size_t index = (state >> 8) % objects.size();
            GameObject& o = *objects[index];
            const std::string name = std::to_string(index);
            o.SetActive(!o.activeSelf());
            // Erased in both directions and appended only when on, so an object that returns goes
            // last: from 0 1 2, switching 1 off leaves 0 2, and switching it on again gives 0 2 1.
            std::erase(enabled, name);
            if (o.activeSelf()) enabled.push_back(name);
        }
        // This frame takes in the switches; its lines and those of the switching are then dropped,
        // and only the following frame is compared with the model.
        scene.Step(0.016);
        journal.clear();
        scene.Step(0.016);
        std::vector<std::string> updated;
        for (const std::string& line : journal) {
            std::string_view v(line);
            // The dot matters: "5.LateUpdate" ends in "Update" too, but not in ".Update". Cutting
            // those 7 characters turns "12.Update" into "12".
            if (!v.ends_with(".Update")) continue;
            v.remove_suffix(7);
            updated.emplace_back(v);
        }
        ASSERT_EQ(updated, enabled) << "frame " << frame;
    }
}

// GetComponent remembers its answers, a missing one too: a component added later is found.
TEST_F(SceneTest, GetComponentFindsAComponentAddedAfterTheQuestion) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    // Both types are asked for while absent, so a remembered "none" has to give way once such a
    // component is added.
    EXPECT_EQ(o.GetComponent<Activator>(), nullptr);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    Probe& p = o.AddComponent<Probe>("p");
    EXPECT_EQ(o.GetComponent<Probe>(), &p);
    EXPECT_EQ(o.GetComponent<Component>(), &p) << "a base type finds the first that is one";
    Activator& a = o.AddComponent<Activator>();
    EXPECT_EQ(o.GetComponent<Activator>(), &a);
    // A const-qualified type must find the same component as the plain one.
    EXPECT_EQ(o.GetComponent<const Probe>(), &p);
    // The answer stays p after a was added, since a base type takes the first match in adding
    // order.
    EXPECT_EQ(o.GetComponent<Component>(), &p);
}

// An interface a component may carry beside Component, the way bots and bosses are found.
class Edible {
public:
    // Its virtual functions make the type polymorphic, so a dynamic_cast can cross from a
    // Component to it although neither derives from the other.
    virtual ~Edible() = default;
    virtual int Worth() const = 0;
};
class Snack : public Component, public Edible {
public:
    int Worth() const override { return 3; }
};
// Each N makes a separate component type, so Filler<0> and Filler<1> must not answer for one
// another.
template <int N>
class Filler : public Component {};

// The remembered answers hold only a few types at once: asking in turn for more types than that,
// for an interface, and for a component far down a long list answers as a fresh search does.
TEST_F(SceneTest, GetComponentAnswersLikeASearchWhateverItRemembers) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    Probe& p = o.AddComponent<Probe>("p");
    Snack& s = o.AddComponent<Snack>();
    Filler<0>& f0 = o.AddComponent<Filler<0>>();
    // The same five questions are repeated so that later rounds meet whatever earlier ones left
    // remembered or pushed out. Filler<1> is never added to this object, so its null must hold
    // throughout.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(o.GetComponent<Probe>(), &p) << "round " << round;
        // The cast moves the address to the Edible part, which normally lies behind the Component
        // part. A remembered pointer handed back without that adjustment would fail here.
        EXPECT_EQ(o.GetComponent<Edible>(), static_cast<Edible*>(&s)) << "round " << round;
        EXPECT_EQ(o.GetComponent<Filler<0>>(), &f0) << "round " << round;
        EXPECT_EQ(o.GetComponent<Filler<1>>(), nullptr) << "round " << round;
        EXPECT_EQ(o.GetComponent<Snack>(), &s) << "round " << round;
    }
    EXPECT_EQ(o.GetComponent<Edible>()->Worth(), 3);

    GameObject& crowded = scene.CreateObject("crowded");
    for (int i = 0; i < 300; ++i)
        crowded.AddComponent<Filler<0>>();
    // Sits at index 300, behind 300 components of another type, which is more than an 8-bit index
    // could reach.
    Filler<1>& last = crowded.AddComponent<Filler<1>>();
    for (int ask = 0; ask < 3; ++ask) {
        EXPECT_EQ(crowded.GetComponent<Filler<1>>(), &last) << "ask " << ask;
        // All 300 fillers match, and the one added first has to be returned.
        EXPECT_EQ(crowded.GetComponent<Filler<0>>(), crowded.components()[0].get());
        EXPECT_EQ(crowded.GetComponent<Edible>(), nullptr);
    }
}

// Keeps one of each: the order a list of them ends in, and that the scene's memory honours a
// large alignment.
class alignas(64) Recorder : public Component {
public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    // Records the destructor itself rather than OnDestroy, so the journal counts how often each
    // object's lifetime ends.
    ~Recorder() override { journal.push_back(name + ".~"); }
    // Only a1 adds a component; a3 has another name, so its own Awake adds nothing and the growth
    // stops there.
    void Awake() override {
        journal.push_back(name + ".Awake");
        // Grows the object's component list while the activation walks it.
        if (name == "a1") gameObject().AddComponent<Recorder>("a3");
    }
    std::string name;
    double wide[3] = {};
};

// A component added by another's Awake is woken in the same walk, and the scene's end runs
// every component's destructor once, objects in creation order, components in adding order.
TEST_F(SceneTest, ComponentsAddedMidWalkWakeAndEveryOneIsDestroyedOnce) {
    {
        Scene scene;
        GameObject& a = scene.CreateObject("a");
        Recorder& a1 = a.AddComponent<Recorder>("a1");
        a.AddComponent<Recorder>("a2");
        GameObject& b = scene.CreateObject("b", &a);
        b.AddComponent<Recorder>("b1");
        // Wakes the new components without running a frame. a1's Awake adds a3 in here, which is
        // why three components are counted below.
        scene.FlushCreated();
        // The reference was taken before the list grew and is still used here: growing the list
        // must not move the components themselves.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&a1) % alignof(Recorder), 0u);
        ASSERT_EQ(a.components().size(), 3u);
        EXPECT_EQ(a.GetComponent<Recorder>(), &a1);
        journal.clear();
    }
    // a3 was created after b1 yet is destroyed before it, because components go together with
    // their object and a was created before b.
    EXPECT_EQ(journal, (std::vector<std::string>{"a1.~", "a2.~", "a3.~", "b1.~"}));
}

// Children keep the order they came in; one that leaves and comes back is last, and lookups by
// name search depth-first in that order.
TEST_F(SceneTest, ChildrenKeepTheirOrderThroughMovesAndNameLookups) {
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    GameObject& other = scene.CreateObject("other");
    std::vector<GameObject*> made;
    for (const char* n : {"k0", "k1", "k2", "k3", "k4"})
        made.push_back(&scene.CreateObject(n, &root));
    // A second object named k4, a grandchild of the root under k1, while the first k4 is a direct
    // child.
    GameObject& deep = scene.CreateObject("k4", made[1]);
    const auto names = [&root] {
        std::string out;
        for (GameObject* c : root.children())
            out += c->name + " ";
        return out;
    };
    EXPECT_EQ(names(), "k0 k1 k2 k3 k4 ");
    EXPECT_EQ(root.FindChild("k4"), &deep) << "depth-first: under k1 before k4 itself";
    // Covers both ways of leaving: k2 goes to another parent, k0 to none at all. The three that
    // stay must close up without changing order.
    made[2]->SetParent(&other);
    made[0]->SetParent(nullptr);
    EXPECT_EQ(names(), "k1 k3 k4 ");
    made[2]->SetParent(&root);
    EXPECT_EQ(names(), "k1 k3 k4 k2 ");
    EXPECT_EQ(made[2]->parent(), &root);
    EXPECT_TRUE(other.children().empty());
    EXPECT_EQ(scene.Find("k0"), made[0]);
    EXPECT_EQ(root.FindChild("nobody"), nullptr);
    // Ids follow the creation order and match the index in the scene's list; the moves above must
    // not have disturbed either.
    for (size_t i = 0; i < scene.objects().size(); ++i)
        EXPECT_EQ(scene.objects()[i]->instanceId(), i);
}

TEST(TransformTest, WorldValuesFollowTheParent) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    parent.transform.SetLocalPosition({10, 0, 0});
    parent.transform.SetLocalScale(glm::vec3(2.0f));
    parent.transform.SetLocalEulerAngles({0, 90, 0});
    child.transform.SetLocalPosition({0, 0, 1});
    // The child's (0, 0, 1) is doubled to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0), then
    // shifted by the parent's position to (12, 0, 0).
    const glm::vec3 p = child.transform.position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    child.transform.SetPosition({10, 5, 0});
    // The yaw leaves heights alone and the parent sits at height 0, so world height 5 divided by
    // the parent's scale of 2 gives 2.5.
    EXPECT_NEAR(child.transform.localPosition().y, 2.5f, 1e-4f);
}

TEST(TransformTest, EulerRoundTripAndLookAt) {
    // Three different nonzero angles, so an axis mixed up in just one of the two conversions
    // shows.
    const glm::vec3 angles{30, 45, 60};
    const glm::vec3 back = Transform::EulerFromQuat(Transform::QuatFromEuler(angles));
    EXPECT_NEAR(back.x, 30, 1e-3f);
    EXPECT_NEAR(back.y, 45, 1e-3f);
    EXPECT_NEAR(back.z, 60, 1e-3f);

    Scene scene;
    GameObject& o = scene.CreateObject("o");
    o.transform.SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(o.transform.forward().x, 1.0f, 1e-5f) << "yaw 90 turns forward to +x";
    // The object was never moved from the origin, so the direction is the target normalised: (0,
    // 0, -5) gives (0, 0, -1).
    o.transform.LookAt({0, 0, -5});
    EXPECT_NEAR(o.transform.forward().z, -1.0f, 1e-5f);
    // The forward axis alone leaves the roll open; up pointing to +y settles it.
    EXPECT_NEAR(o.transform.up().y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
