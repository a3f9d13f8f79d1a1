#include "engine/scene/Scene.h"

#include <algorithm>
#include <new>

namespace engine {

Scene::Scene(uint64_t seed) : random(seed), tweens(time, random), routines(time) {
    AddFixedStepSystem(&physics);
}

Scene::~Scene() {
    Teardown();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    void* room = arena_.Allocate(sizeof(GameObject), alignof(GameObject));
    objects_.emplace_back(::new (room) GameObject(*this, std::move(name)));
    ++structureVersion_;
    GameObject& o = *objects_.back();
    o.instanceId_ = static_cast<uint32_t>(objects_.size() - 1);
    if (parent) o.SetParent(parent);
    return o;
}

GameObject& Scene::Instantiate(const Template& build, GameObject* parent) {
    ++instantiating_;
    GameObject& root = build(*this, parent);
    --instantiating_;
    if (instantiating_ == 0) FlushCreated();
    return root;
}

void Scene::FlushCreated() {
    // All of the new objects wake before any is enabled, so that every controller has
    // registered itself before anyone subscribes or looks it up.
    const size_t end = objects_.size();
    std::vector<GameObject*> fresh;
    for (size_t i = firstUnflushed_; i < end; ++i) {
        GameObject* o = objects_[i].get();
        o->initialized_ = true;
        fresh.push_back(o);
    }
    firstUnflushed_ = end;
    std::vector<Component*> woken;
    for (GameObject* o : fresh) {
        if (!o->remainsActive()) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->awoken_) continue;
            Wake(*c);
            woken.push_back(c);
        }
    }
    for (Component* c : woken) {
        if (c->enabled_ && c->owner_->remainsActive() && !c->live_) Enable(*c);
    }
}

void Scene::Wake(Component& c) {
    c.awoken_ = true;
    c.Awake();
}

void Scene::Enable(Component& c) {
    if (c.live_ || c.destroyed_) return;
    c.live_ = true;
    c.liveIndex_ = static_cast<uint32_t>(live_.size());
    live_.push_back(&c);
    if (c.updates_) {
        c.updateIndex_ = static_cast<uint32_t>(updaters_.size());
        updaters_.push_back(&c);
    }
    if (c.lateUpdates_) {
        c.lateUpdateIndex_ = static_cast<uint32_t>(lateUpdaters_.size());
        lateUpdaters_.push_back(&c);
    }
    if (!c.started_ && !c.queuedForStart_) {
        c.queuedForStart_ = true;
        startQueue_.push_back(&c);
    }
    c.OnEnable();
}

void Scene::Disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    live_[c.liveIndex_] = nullptr;
    ++liveHoles_;
    if (c.updates_) {
        updaters_[c.updateIndex_] = nullptr;
        ++updaterHoles_;
    }
    if (c.lateUpdates_) {
        lateUpdaters_[c.lateUpdateIndex_] = nullptr;
        ++lateUpdaterHoles_;
    }
    c.OnDisable();
}

// The walks guard the tree they walk: callbacks may re-parent, activate or deactivate any object
// meanwhile. Each walk visits a copy of the children list taken when it reaches an object (kept
// on one stack shared by nested walks, so walking allocates nothing once warm), and only the
// entries still under that object; both walks are idempotent (a component is
// enabled or disabled once per change of state). What moves is reconciled by the move itself
// (GameObject::SetParent), and while an object is being deactivated nothing under it can be
// activated (remainsActive), so no walk skips, repeats or reads past an object.
size_t Scene::PushChildren(const GameObject& root) {
    const size_t first = walkStack_.size();
    walkStack_.insert(walkStack_.end(), root.children_.begin(), root.children_.end());
    return first;
}

void Scene::Activate(GameObject& root) {
    // Parents first: wake (first time) and enable each component of each newly active object.
    if (!root.activeSelf_) return;
    for (size_t k = 0; k < root.components_.size(); ++k) {
        Component& c = *root.components_[k];
        if (!c.awoken_) Wake(c);
        if (c.enabled_ && root.remainsActive()) Enable(c);
    }
    const size_t first = PushChildren(root);
    const size_t end = walkStack_.size();
    for (size_t i = first; i < end; ++i) {
        GameObject* child = walkStack_[i];
        if (child->parent_ == &root) Activate(*child);
    }
    walkStack_.resize(first);
}

void Scene::Deactivate(GameObject& root) {
    // Children first, mirroring activation; their routines stop with them.
    if (!root.activeSelf_) return;
    ++root.deactivating_;
    const size_t first = PushChildren(root);
    for (size_t i = walkStack_.size(); i-- > first;) {
        GameObject* child = walkStack_[i];
        if (child->parent_ == &root) Deactivate(*child);
    }
    walkStack_.resize(first);
    for (size_t k = root.components_.size(); k-- > 0;) {
        Component& c = *root.components_[k];
        Disable(c);
        routines.StopAll(&c);  // after OnDisable, so nothing it starts outlives the deactivation
    }
    --root.deactivating_;
}

void Scene::CompactLive() {
    if (iterating_ > 0) return;
    // A list is closed up once a quarter of it is holes, not at every disabling: with tens of
    // thousands of components, a prop eaten each frame would otherwise copy them all each frame.
    // The walks skip holes, so the order they see is the same either way.
    const auto compact = [](std::vector<Component*>& list, size_t& holes,
                            uint32_t Component::*index) {
        if (holes == 0 || holes * 4 < list.size()) return;
        size_t out = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->*index = static_cast<uint32_t>(out);
            list[out++] = c;
        }
        list.resize(out);
        holes = 0;
    };
    compact(live_, liveHoles_, &Component::liveIndex_);
    compact(updaters_, updaterHoles_, &Component::updateIndex_);
    compact(lateUpdaters_, lateUpdaterHoles_, &Component::lateUpdateIndex_);
}

template <typename F>
void Scene::ForEachLive(F&& f) {
    ForEachStarted(live_, std::forward<F>(f));
}

template <typename F>
void Scene::ForEachStarted(std::vector<Component*>& list, F&& f) {
    // Components enabled during the walk are appended and wait for their Start; disabled ones
    // leave a hole that is closed after the walk.
    ++iterating_;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->started_) f(*c);
    }
    --iterating_;
    CompactLive();
}

void Scene::Step(double realSeconds) {
    if (tornDown_) return;
    time.BeginFrame(realSeconds);
    FlushCreated();

    // In double and with the clocks' tolerance, so that three frames of 1/150 s make one fixed
    // step of 0.02 s and not one a frame late.
    fixedAccumulator_ += time.deltaTimeAsDouble();
    const double fixedStep = static_cast<double>(time.fixedDeltaTime);
    while (fixedStep > 0 && fixedAccumulator_ + kClockTolerance >= fixedStep) {
        fixedAccumulator_ -= fixedStep;
        for (FixedStepSystem* s : fixedSystems_)
            s->FixedStep();
        routines.ResumeFixed();
    }

    // Start runs for everything queued so far, including components enabled by another's Start.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        c->queuedForStart_ = false;
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
    // A fill of thousands of objects leaves the queue that long; the frames after it start a few.
    if (startQueue_.capacity() > kKeptStartRoom) {
        startQueue_ = {};
        startQueue_.reserve(kKeptStartRoom);
    }

    ForEachStarted(updaters_, [](Component& c) { c.Update(); });
    routines.ResumeFrame();
    tweens.Update(time.deltaTime, time.unscaledDeltaTime);
    ForEachStarted(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
}

void Scene::ApplicationPause(bool paused) {
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::ApplicationQuit() {
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

void Scene::Teardown() {
    if (tornDown_) return;
    tornDown_ = true;
    for (auto& o : objects_) {
        if (!o->parent_ && o->initialized_ && o->activeInHierarchy()) Deactivate(*o);
    }
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        for (auto& c : (*it)->components_) {
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
        }
    }
    routines.Clear();
    tweens.KillAll();
    live_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    liveHoles_ = updaterHoles_ = lateUpdaterHoles_ = 0;
    startQueue_.clear();
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->name == name) return o.get();
    }
    return nullptr;
}

}  // namespace engine
