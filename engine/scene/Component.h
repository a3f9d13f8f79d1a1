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
    // Inline, defined in GameObject.h (included below) where the object is complete: every
    // frame asks for them many times over.
    inline Transform& transform() const;
    inline Scene& scene() const;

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
    // 32 bits each: a level holds close to a million components.
    uint32_t liveIndex_ = 0;  // position in the scene's live list while live_
    uint32_t updateIndex_ = 0;
    uint32_t lateUpdateIndex_ = 0;
    // Routines it owns in the scheduler, so that stopping none is free; 24 bits leave the
    // flags below the same word, and the component 32 bytes with its table pointer.
    uint32_t routines_ : 24 = 0;
    // Whether the component's class has an Update or LateUpdate of its own; the scene steps only
    // those that do.
    bool updates_ : 1 = true;
    bool lateUpdates_ : 1 = true;
    bool enabled_ : 1 = true;
    bool awoken_ : 1 = false;
    bool live_ : 1 = false;  // OnEnable ran and OnDisable has not
    bool started_ : 1 = false;
    bool queuedForStart_ : 1 = false;
    bool destroyed_ : 1 = false;
};

}  // namespace engine

// After the class: GameObject.h needs Component whole, and defines transform() and scene().
#include "engine/scene/GameObject.h"  // IWYU pragma: export
