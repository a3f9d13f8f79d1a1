/*
 * Steps scenes holding several virtual cameras and checks which one the brain chooses and what the
 * real camera then shows. The highest priority wins, and a change of winner starts a blend from
 * the view on screen at that moment. The frame that notices the change still shows the old view,
 * so the tests count one frame to start a blend and further frames for its progress. Live cameras
 * sit in a static list shared by all scenes, which the last test looks at.
 */
#include "engine/camera/CameraBrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Ten of these make up a blend of one second, so each frame moves a linear blend on by a tenth.
constexpr float kFrame = 0.1f;

// Moves its object in Update, the way the player moves before the cameras settle.
class Mover : public Component {
public:
    glm::vec3 velocity{0.0f};
    void Update() override {
        transform().SetLocalPosition(transform().localPosition() +
                                     velocity * scene().time.deltaTime);
    }
};

class CameraBrainTest : public ::testing::Test {
protected:
    // Must stay the first member: the references below are initialised in order of declaration and
    // refer to objects made in this scene.
    Scene scene;
    GameObject& cameraObject = scene.CreateObject("camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();

    VirtualCamera& AddVcam(const std::string& name, int priority, glm::vec3 position, float yaw = 0,
                           float fov = 60) {
        VirtualCamera& v = scene.CreateObject(name).AddComponent<VirtualCamera>();
        v.priority = priority;
        v.transform().SetLocalPosition(position);
        v.transform().SetLocalEulerAngles({0, yaw, 0});
        v.fieldOfView = fov;
        return v;
    }

    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            scene.Step(dt);
    }

    glm::vec3 Shown() const { return cameraObject.transform.position(); }
};

void ExpectVecNear(glm::vec3 a, glm::vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraBrainTest, ShowsHighestPriorityAndTiesGoToTheLatest) {
    // With no blend time the winner is on screen after a single frame, so its position can be
    // compared exactly.
    brain.defaultBlend.time = 0;
    VirtualCamera& a = AddVcam("a", 10, {1, 0, 0});
    VirtualCamera& b = AddVcam("b", 20, {2, 0, 0});
    VirtualCamera& c = AddVcam("c", 5, {3, 0, 0});
    Frames(1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b);
    EXPECT_EQ(Shown(), glm::vec3(2, 0, 0));

    // The steps build on each other. Priority 30 puts a in front, c then ties with it, Prioritize
    // gives a the tie, and once a and then c drop out, b is left with its 20.
    struct Step {
        std::string what;
        std::function<void()> change;
        VirtualCamera* expected;
    };
    const std::vector<Step> steps = {
        {"raised priority wins", [&] { a.priority = 30; }, &a},
        {"equal priority, activated later, wins",
         [&] {
             c.priority = 30;
             // Switching the object off and on makes c the latest to be activated, and that
             // decides a tie.
             c.gameObject().SetActive(false);
             c.gameObject().SetActive(true);
         },
         &c},
        {"prioritized wins the tie", [&] { a.Prioritize(); }, &a},
        {"deactivated one drops out", [&] { a.gameObject().SetActive(false); }, &c},
        {"disabled component drops out", [&] { c.SetEnabled(false); }, &b},
    };
    for (const Step& s : steps) {
        s.change();
        Frames(1);
        EXPECT_EQ(brain.ActiveVirtualCamera(), s.expected) << s.what;
        EXPECT_EQ(Shown(), s.expected->transform().position()) << s.what;
    }
}

TEST_F(CameraBrainTest, FirstCameraIsCutToAndItsLensReachesTheCamera) {
    AddVcam("a", 10, {4, 5, 6}, 90, 35);
    Frames(1);
    // There is no earlier view to blend from, so the first camera shows at once whatever the
    // default blend is.
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(Shown(), glm::vec3(4, 5, 6));
    // A yaw of 90 degrees turns the forward direction from +z to +x.
    ExpectVecNear(cameraObject.transform.forward(), {1, 0, 0}, 1e-5f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 35);
}

TEST_F(CameraBrainTest, BlendPassesBetweenTheViewsAndEndsExactlyOnTheTarget) {
    // At 60 frames a second the frame times add up to a hair under the blend time.
    const float dt = 1.0f / 60.0f;
    brain.defaultBlend = {CameraBlend::Style::EaseInOut, 1.0f};
    AddVcam("a", 10, {0, 0, 0}, 0, 40);
    VirtualCamera& b = AddVcam("b", 5, {10, 0, 0}, 90, 60);
    Frames(1, dt);

    b.priority = 20;
    Frames(1, dt);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b);
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_EQ(Shown(), glm::vec3(0, 0, 0)) << "the blend starts from the old view";

    // Thirty frames are half of the one-second blend, and ease-in-out is symmetric, so the mix is
    // one half: x = 5, field of view 50, and a heading of 45 degrees between +z and +x.
    Frames(30, dt);
    EXPECT_TRUE(brain.IsBlending());
    ExpectVecNear(Shown(), {5, 0, 0}, 1e-4f);
    EXPECT_NEAR(camera.fieldOfView, 50, 1e-3f);
    ExpectVecNear(cameraObject.transform.forward(), glm::normalize(glm::vec3(1, 0, 1)), 1e-4f);

    // Frame 59 of 60 since the start: the camera must still be short of the target.
    Frames(29, dt);
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_LT(Shown().x, 10);

    // The sixtieth frame has to finish the blend even if the summed time falls slightly short of
    // 1. The comparisons are exact because a tiny remainder of the old view would otherwise stay
    // on screen.
    Frames(1, dt);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(Shown(), glm::vec3(10, 0, 0));
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
    EXPECT_EQ(brain.CurrentState().rotation, b.State().rotation);
}

TEST_F(CameraBrainTest, ABlendBetweenCamerasOnOneTargetSwingsRoundItAndKeepsItCentred) {
    // One camera in front of the target, one behind it: a straight blend would pass through it.
    struct Case {
        const char* what;
        glm::vec3 fromOffset;
        glm::vec3 toOffset;
        glm::vec3 targetVelocity;
    };
    const Case cases[] = {
        {"front to back over the top", {0, 3, 9}, {0, 10, -8}, {0, 0, 0}},
        {"exactly opposite sides", {0, 0, 9}, {0, 0, -9}, {0, 0, 0}},
        {"side to side while the target moves", {9, 2, 0}, {-6, 4, 1}, {3, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate scene for each case, so that cameras from an earlier case cannot compete.
        Scene s;
        GameObject& cam = s.CreateObject("camera");
        Camera& lens = cam.AddComponent<Camera>();
        CameraBrain& b = cam.AddComponent<CameraBrain>();
        GameObject& target = s.CreateObject("target");
        target.AddComponent<Mover>().velocity = c.targetVelocity;
        VirtualCamera& from = s.CreateObject("from").AddComponent<VirtualCamera>();
        VirtualCamera& to = s.CreateObject("to").AddComponent<VirtualCamera>();
        for (VirtualCamera* v : {&from, &to}) {
            v->Follow = &target.transform;
            v->LookAt = &target.transform;
        }
        from.followOffset = c.fromOffset;
        to.followOffset = c.toOffset;
        // Kept out at first so that the other camera is shown without a blend. Both have the same
        // default priority, so this one wins the tie when it is activated later.
        to.gameObject().SetActive(false);
        b.defaultBlend.time = 1.0f;
        s.Step(kFrame);

        to.gameObject().SetActive(true);
        // In the first case the offsets are about 9.5 and 12.8 long, so the camera must stay at
        // least 9.5 from the target. A straight line between the two positions would cut closer.
        const float nearest = std::min(glm::length(c.fromOffset), glm::length(c.toOffset));
        int blending = 0;
        // The blend shows on the starting frame and on about nine more, and the remaining frames
        // let it settle on the new camera. The check for at least nine leaves one frame for
        // rounding.
        for (int frame = 0; frame < 12; ++frame) {
            s.Step(kFrame);
            blending += b.IsBlending() ? 1 : 0;
            const glm::vec3 at = target.transform.position();
            // A target that projects to the middle of the screen proves that the camera looks
            // straight at it during the blend too, also while the target moves.
            const glm::vec3 pixel = lens.WorldToScreenPoint(at);
            EXPECT_NEAR(pixel.x, lens.pixelWidth / 2.0f, 0.5f) << "frame " << frame;
            EXPECT_NEAR(pixel.y, lens.pixelHeight / 2.0f, 0.5f) << "frame " << frame;
            EXPECT_GE(glm::distance(cam.transform.position(), at), nearest - 1e-3f)
                << "frame " << frame << ": never closer than the nearer camera";
        }
        EXPECT_GE(blending, 9);
        ExpectVecNear(cam.transform.position(), to.transform().position(), 1e-4f);
    }
}

TEST_F(CameraBrainTest, ZeroTimeOrCutStyleSwitchesAtOnce) {
    struct Case {
        std::string name;
        CameraBlend blend;
    };
    // A negative time counts as no time, and the cut style ignores its two seconds.
    const std::vector<Case> cases = {
        {"zero time", {CameraBlend::Style::EaseInOut, 0.0f}},
        {"negative time", {CameraBlend::Style::Linear, -1.0f}},
        {"cut style", {CameraBlend::Style::Cut, 2.0f}},
    };
    VirtualCamera& a = AddVcam("a", 10, {0, 0, 0});
    VirtualCamera& b = AddVcam("b", 5, {10, 0, 0});
    Frames(1);
    for (const Case& c : cases) {
        brain.defaultBlend = c.blend;
        // Trades 10 and 5 between the cameras, so each case has a new winner and thus a switch to
        // test.
        std::swap(a.priority, b.priority);
        Frames(1);
        EXPECT_FALSE(brain.IsBlending()) << c.name;
        EXPECT_EQ(Shown(), brain.ActiveVirtualCamera()->transform().position()) << c.name;
    }
}

TEST_F(CameraBrainTest, InterruptedBlendStartsFromWhereItHadGot) {
    brain.defaultBlend = {CameraBlend::Style::Linear, 1.0f};
    AddVcam("a", 10, {0, 0, 0});
    VirtualCamera& b = AddVcam("b", 5, {10, 0, 0});
    VirtualCamera& c = AddVcam("c", 5, {0, 0, 10});
    Frames(1);
    b.priority = 20;
    // One frame starts the blend and four move it on by 0.4, so x has reached 4.
    Frames(1 + 4);
    const glm::vec3 reached = Shown();
    ExpectVecNear(reached, {4, 0, 0}, 1e-4f);

    c.priority = 30;
    // The new blend begins at the interrupted position and not at either camera, so the view must
    // not jump on this frame.
    Frames(1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &c);
    EXPECT_EQ(Shown(), reached);
    // Halfway from (4, 0, 0) to (0, 0, 10) is (2, 0, 5).
    Frames(5);
    ExpectVecNear(Shown(), glm::mix(reached, glm::vec3(0, 0, 10), 0.5f), 1e-4f);
    Frames(5);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(Shown(), glm::vec3(0, 0, 10));
}

TEST_F(CameraBrainTest, BlendClockIsGameTimeUnlessToldToIgnoreTimeScale) {
    for (bool ignore : {false, true}) {
        Scene s;
        GameObject& cam = s.CreateObject("camera");
        CameraBrain& br = cam.AddComponent<CameraBrain>();
        br.defaultBlend = {CameraBlend::Style::EaseInOut, 0.5f};
        br.ignoreTimeScale = ignore;
        s.CreateObject("a").AddComponent<VirtualCamera>();
        VirtualCamera& b = s.CreateObject("b").AddComponent<VirtualCamera>();
        b.transform().SetLocalPosition({10, 0, 0});
        // Low enough to lose to the default priority of the other camera, so the first frame shows
        // x = 0.
        b.priority = 1;
        s.Step(kFrame);
        // Stops game time but not the frames. The brain still notices the new winner and starts
        // the blend, which then stays at x = 0 unless it runs on unscaled time.
        s.time.timeScale = 0;
        b.priority = 20;
        // One frame starts the blend and nine add 0.9 s of unscaled time, well past its 0.5 s.
        for (int i = 0; i < 10; ++i)
            s.Step(kFrame);
        EXPECT_EQ(br.IsBlending(), !ignore);
        EXPECT_EQ(cam.transform.position().x, ignore ? 10.0f : 0.0f);
    }
}

TEST_F(CameraBrainTest, FollowsTargetsMovedEarlierInTheSameFrame) {
    GameObject& player = scene.CreateObject("player");
    player.AddComponent<Mover>().velocity = {0, 0, 10};
    VirtualCamera& v = AddVcam("game", 10, {0, 0, 0});
    v.Follow = &player.transform;
    v.LookAt = &player.transform;
    v.followOffset = {0, 10, -8};
    // The player moves 1 unit a frame and ends at z = 3, which puts the camera at z = -5. A brain
    // that read the target before it moved would be a whole unit behind.
    Frames(3);
    const glm::vec3 p = player.transform.position();
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);
    ExpectVecNear(Shown(), p + glm::vec3(0, 10, -8), 1e-4f);
    ExpectVecNear(cameraObject.transform.forward(), glm::normalize(glm::vec3(0, -10, 8)), 1e-4f);
}

TEST_F(CameraBrainTest, DampedCameraTakingOverStartsOnItsTarget) {
    // It was live but not shown, so nothing drove it while its target moved away.
    brain.defaultBlend.time = 0;
    GameObject& player = scene.CreateObject("player");
    AddVcam("lobby", 10, {0, 0, 0});
    VirtualCamera& game = AddVcam("game", 5, {0, 0, 0});
    game.Follow = &player.transform;
    game.followDamping = 2.0f;
    Frames(1);
    player.transform.SetLocalPosition({50, 0, 0});
    Frames(1);
    game.priority = 20;
    Frames(1);
    // Damping smooths the following of a camera on screen. On taking over it must start at x = 50
    // instead of gliding there from its old place.
    EXPECT_EQ(Shown(), glm::vec3(50, 0, 0));
}

TEST_F(CameraBrainTest, WithoutLiveCamerasTheViewHoldsThenBlendsToTheNextOne) {
    brain.defaultBlend = {CameraBlend::Style::Linear, 1.0f};
    VirtualCamera& a = AddVcam("a", 10, {1, 2, 3});
    VirtualCamera& b = AddVcam("b", 5, {9, 2, 3});
    b.gameObject().SetActive(false);
    Frames(1);
    a.gameObject().SetActive(false);
    Frames(3);
    // With no live camera the brain reports null, but the real camera keeps its last view, and the
    // next blend starts from there.
    EXPECT_EQ(brain.ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(Shown(), glm::vec3(1, 2, 3));

    b.gameObject().SetActive(true);
    // One frame starts the blend and five bring it halfway from x = 1 to x = 9, which is 5.
    Frames(1 + 5);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b);
    ExpectVecNear(Shown(), {5, 2, 3}, 1e-4f);
}

TEST_F(CameraBrainTest, IgnoresOtherScenesAndLeavesNoCameraRegisteredAfterTeardown) {
    {
        Scene other;
        VirtualCamera& foreign = other.CreateObject("foreign").AddComponent<VirtualCamera>();
        foreign.priority = 100;
        // Makes the foreign camera live without stepping its scene. Its priority of 100 would beat
        // the 1 below if the brain did not look at the scene.
        other.FlushCreated();
        AddVcam("mine", 1, {7, 0, 0});
        Frames(1);
        EXPECT_EQ(brain.ActiveVirtualCamera()->gameObject().name, "mine");
    }
    scene.Teardown();
    // The foreign scene ended with its block and had no Teardown call, so its destruction alone
    // must also have taken its camera off the list.
    EXPECT_TRUE(VirtualCamera::LiveCameras().empty());
}

}  // namespace
}  // namespace engine
