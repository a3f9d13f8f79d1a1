#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/routine/Routine.h"

namespace engine {

class Collider;
class GameObject;
class RoutineScheduler;
class Scene;
class Transform;

// Behaviour attached to a GameObject. The scene calls the lifecycle moments in this order:
// Awake (once, when the object first becomes active), OnEnable (each activation), Start (once,
// in the first frame step after the first activation, before the first Update), Update and
// LateUpdate (every frame while active and enabled), OnDisable (each deactivation), OnDestroy
// (once, when the scene is torn down). OnTriggerEnter, OnApplicationPause and OnApplicationQuit
// arrive while the component is active and enabled.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    // Enabling or disabling runs OnEnable/OnDisable when the object is active. Routines keep
    // running; only deactivating the object stops them.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return live_; }

    // Runs the routine at once up to its first wait; it then resumes from the frame loop.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    GameObject* owner_ = nullptr;
    // Whether the component's class has an Update or LateUpdate of its own; the scene steps only
    // those that do.
    bool updates_ = true;
    bool lateUpdates_ = true;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool queuedForStart_ = false;
    bool destroyed_ = false;
    // 32 bits each: a level holds close to a million components.
    uint32_t liveIndex_ = 0;  // position in the scene's live list while live_
    uint32_t updateIndex_ = 0;
    uint32_t lateUpdateIndex_ = 0;
    uint32_t routines_ = 0;  // routines it owns in the scheduler, so that stopping none is free
};

}  // namespace engine
