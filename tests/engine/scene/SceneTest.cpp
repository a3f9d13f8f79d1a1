#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> journal;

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
        if (target && !target->activeSelf()) target->SetActive(true);
    }
};

class SceneTest : public ::testing::Test {
protected:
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

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"c.OnDisable", "p.OnDisable", "p.OnEnable", "c.OnEnable"}));
}

TEST_F(SceneTest, ObjectActivatedMidFrameStartsNextFrameBeforeItsFirstUpdate) {
    Scene scene;
    GameObject& later = scene.CreateObject("later");
    later.AddComponent<Probe>("l");
    later.SetActive(false);
    GameObject& driver = scene.CreateObject("driver");
    driver.AddComponent<Activator>().target = &later;
    scene.Step(0.016);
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
    EXPECT_EQ(journal, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
}

TEST_F(SceneTest, DisabledComponentSkipsUpdatesAndRestartsNothing) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    Probe& p = o.AddComponent<Probe>("o");
    scene.Step(0.016);
    journal.clear();
    p.SetEnabled(false);
    scene.Step(0.016);
    p.SetEnabled(true);
    scene.Step(0.016);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"o.OnDisable", "o.OnEnable", "o.Update", "o.LateUpdate"}));
}

TEST_F(SceneTest, PauseQuitAndTeardownReachLiveComponents) {
    {
        Scene scene;
        GameObject& o = scene.CreateObject("o");
        o.AddComponent<Probe>("o");
        GameObject& off = scene.CreateObject("off");
        off.AddComponent<Probe>("off");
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
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.Awake", "leaf.Awake", "r.OnEnable", "leaf.OnEnable"}));
    EXPECT_NE(root.FindChild("leaf"), nullptr);
}

TEST(TransformTest, WorldValuesFollowTheParent) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    parent.transform.SetLocalPosition({10, 0, 0});
    parent.transform.SetLocalScale(glm::vec3(2.0f));
    parent.transform.SetLocalEulerAngles({0, 90, 0});
    child.transform.SetLocalPosition({0, 0, 1});
    const glm::vec3 p = child.transform.position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    child.transform.SetPosition({10, 5, 0});
    EXPECT_NEAR(child.transform.localPosition().y, 2.5f, 1e-4f);
}

TEST(TransformTest, EulerRoundTripAndLookAt) {
    const glm::vec3 angles{30, 45, 60};
    const glm::vec3 back = Transform::EulerFromQuat(Transform::QuatFromEuler(angles));
    EXPECT_NEAR(back.x, 30, 1e-3f);
    EXPECT_NEAR(back.y, 45, 1e-3f);
    EXPECT_NEAR(back.z, 60, 1e-3f);

    Scene scene;
    GameObject& o = scene.CreateObject("o");
    o.transform.SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(o.transform.forward().x, 1.0f, 1e-5f) << "yaw 90 turns forward to +x";
    o.transform.LookAt({0, 0, -5});
    EXPECT_NEAR(o.transform.forward().z, -1.0f, 1e-5f);
    EXPECT_NEAR(o.transform.up().y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
