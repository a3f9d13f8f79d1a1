#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/FixedStepSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneArena.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Objects live in their scene's arena: owning one runs its destructor and frees nothing.
struct ObjectDelete {
    void operator()(GameObject* o) const { o->~GameObject(); }
};
using ObjectPtr = std::unique_ptr<GameObject, ObjectDelete>;

// Owns every object and runs the frame loop. One frame, in this order:
//   1. objects created since the last frame get Awake, then OnEnable;
//   2. fixed steps owed by the elapsed game time: fixed systems (contacts), then routines
//      waiting for the fixed step;
//   3. Start of components activated since the last frame;
//   4. Update;
//   5. routines whose game-time or real-time wait has ended, and those waiting a frame;
//   6. tweens;
//   7. LateUpdate.
// Input reaches the UI before Step; the app draws after it.
class Scene {
public:
    explicit Scene(uint64_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Time time;
    Random random;
    TweenManager tweens;
    RoutineScheduler routines;
    // Contacts and the character mover's floors; registered as the first fixed-step system.
    PhysicsWorld physics;
    RenderSettings renderSettings;

    // A new active object under parent (or at the root). Its components wake at the end of the
    // template that made it, or at the start of the next frame.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

    // A template builds an object tree under a parent and returns its root.
    using Template = std::function<GameObject&(Scene&, GameObject* parent)>;
    GameObject& Instantiate(const Template& build, GameObject* parent = nullptr);

    // Awake, then OnEnable, for every object created since the last call that is active.
    void FlushCreated();

    void Step(double realSeconds);

    void AddFixedStepSystem(FixedStepSystem* system) { fixedSystems_.push_back(system); }

    void ApplicationPause(bool paused);
    void ApplicationQuit();
    // OnDisable of every live component (children first), OnDestroy of every awoken one, then
    // all routines and tweens stop. The scene keeps its objects until it is destroyed.
    void Teardown();
    bool tornDown() const { return tornDown_; }

    const std::vector<ObjectPtr>& objects() const { return objects_; }
    // Changes whenever an object or a component is added, so that whoever keeps lists of the
    // scene's components knows when to make them again.
    uint64_t structureVersion() const { return structureVersion_; }
    // Changes whenever an object moves to another parent, so that whoever keeps a shape of the
    // hierarchy (the UI layout's walk) knows when to make it again.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    GameObject* Find(std::string_view name) const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Component;

    void Activate(GameObject& root);
    void Deactivate(GameObject& root);
    // Appends a copy of root's children to walkStack_; returns where it starts.
    size_t PushChildren(const GameObject& root);
    void Enable(Component& c);
    void Disable(Component& c);
    void Wake(Component& c);
    void CompactLive();
    template <typename F>
    void ForEachLive(F&& f);
    template <typename F>
    void ForEachStarted(std::vector<Component*>& list, F&& f);

    // Before the objects, so that it outlives them.
    SceneArena arena_;
    std::vector<ObjectPtr> objects_;
    size_t firstUnflushed_ = 0;
    int instantiating_ = 0;
    std::vector<Component*> live_;      // enabled components of active objects, in enabling order
    std::vector<Component*> updaters_;  // those of them with an Update, in the same order
    std::vector<Component*> lateUpdaters_;  // and with a LateUpdate
    std::vector<Component*> startQueue_;
    static constexpr size_t kKeptStartRoom = 4096;
    std::vector<FixedStepSystem*> fixedSystems_;
    std::vector<GameObject*> walkStack_;  // children lists copied by the running walks
    int iterating_ = 0;
    // Entries of the lists above nulled by a disabling and not yet closed up.
    size_t liveHoles_ = 0;
    size_t updaterHoles_ = 0;
    size_t lateUpdaterHoles_ = 0;
    double fixedAccumulator_ = 0;
    bool tornDown_ = false;
    uint64_t structureVersion_ = 0;
    uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
