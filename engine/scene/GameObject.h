#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/CompactList.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectName.h"
#include "engine/scene/Tag.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// Components live in their scene's arena: owning one runs its destructor and frees nothing.
struct ComponentDelete {
    void operator()(Component* c) const { c->~Component(); }
};
using ComponentPtr = std::unique_ptr<Component, ComponentDelete>;

// A node of the scene: name, tag, active flag, its place in the hierarchy, a transform and the
// components it owns. Objects are owned by the scene and live as long as it does.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() = default;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Its tail padding holds the instance id: a level holds hundreds of thousands of objects.
    [[no_unique_address]] ObjectName name;

private:
    uint32_t instanceId_ = 0;

public:
    Tag tag;

private:
    // Just before the transform, beside the hot front of it: a change of pose reaches the
    // contacts through the scene, and every world refresh and contact refresh asks for the
    // parent, so these share a line with what they follow rather than one of their own.
    Scene* scene_;
    GameObject* parent_ = nullptr;

public:
    Transform transform;

    Scene& scene() const { return *scene_; }
    // The object's place in its scene's creation order: the same in every run of the same
    // scene, unlike its address.
    std::size_t instanceId() const { return instanceId_; }
    GameObject* parent() const { return parent_; }
    std::span<GameObject* const> children() const { return children_.view(); }
    // Moves this object under another (or to the root), keeping its local values.
    void SetParent(GameObject* parent);
    // Room for that many more children than it has: an object that comes and goes (a crown
    // moving between leaders) then never grows the list mid-level.
    void ReserveChildren(std::size_t more) { children_.reserve(children_.size() + more); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Active in the hierarchy and not inside a deactivation that is still being walked: what an
    // object will be once the running walks are over. Only such objects are activated.
    bool remainsActive() const;
    // Activation runs Awake (first time) and OnEnable on this object and its active children,
    // parents first; deactivation runs OnDisable children first and stops their routines.
    void SetActive(bool value);

    template <typename T, typename... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        T* made = ::new (AllocateComponent(sizeof(T), alignof(T))) T(std::forward<A>(args)...);
        ComponentPtr owned(made);
        T& ref = *made;
        ref.owner_ = this;
        // A class that inherits Component's own empty Update is never stepped.
        ref.updates_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        ref.lateUpdates_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        components_.push_back(std::move(owned));
        ForgetLookups();
        OnComponentAdded(ref);
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        // The layout, the indicators and the pilot ask the same objects for the same types
        // every frame; a cast per component per question was a fifth of a frame.
        using U = std::remove_cv_t<T>;
        const uint32_t type = LookupType<U>();
        for (const auto& l : lookups_) {
            const uint32_t entry = l.load(std::memory_order_relaxed);
            if (entry >> kSlotBits != type) continue;
            const uint32_t slot = entry & kNoSlot;
            if (slot == kNoSlot) return nullptr;
            Component* c = components_[slot].get();
            if constexpr (std::is_base_of_v<Component, U>) {
                return static_cast<U*>(c);
            } else {
                return dynamic_cast<U*>(c);  // an interface: a cast, but only of the one
            }
        }
        U* found = nullptr;
        uint32_t slot = kNoSlot;
        for (uint32_t i = 0; i < components_.size(); ++i) {
            if ((found = dynamic_cast<U*>(components_[i].get()))) {
                slot = i;
                break;
            }
        }
        // A component past the slots the entry can name is found again next time.
        if (slot < kNoSlot || !found) {
            const uint8_t next = nextLookup_.load(std::memory_order_relaxed);
            lookups_[next].store(type << kSlotBits | slot, std::memory_order_relaxed);
            nextLookup_.store(static_cast<uint8_t>((next + 1) % lookups_.size()),
                              std::memory_order_relaxed);
        }
        return found;
    }

    // This object first, then its descendants depth-first; inactive ones too when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (GameObject* child : children_)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }

    std::span<const ComponentPtr> components() const { return components_.view(); }

    // The first descendant (depth-first) with this name, or null.
    GameObject* FindChild(std::string_view childName) const;

private:
    friend class Scene;
    void OnComponentAdded(Component& c);
    void* AllocateComponent(std::size_t size, std::size_t alignment);

    // The last few GetComponent answers (null ones too) as a type number and the slot of the
    // component found, forgotten when a component is added. Relaxed atomics: any thread may ask.
    static constexpr uint32_t kSlotBits = 8;
    static constexpr uint32_t kNoSlot = (1u << kSlotBits) - 1;
    // One number per component type asked for, from 1: 0 marks an empty entry.
    static uint32_t NextLookupType();
    template <typename U>
    static uint32_t LookupType() {
        static const uint32_t type = NextLookupType();
        return type;
    }
    void ForgetLookups() {
        for (auto& l : lookups_)
            l.store(0, std::memory_order_relaxed);
    }

    // Small fields together: a level holds hundreds of thousands of objects.
    CompactList<GameObject*> children_;
    CompactList<ComponentPtr> components_;
    mutable std::array<std::atomic<uint32_t>, 2> lookups_{};
    uint16_t deactivating_ = 0;  // deactivation walks of this object still running
    mutable std::atomic<uint8_t> nextLookup_ = 0;
    bool activeSelf_ : 1 = true;
    bool initialized_ : 1 = false;  // the scene has run its first activation pass over it
};

Transform& Component::transform() const {
    return owner_->transform;
}
Scene& Component::scene() const {
    return owner_->scene();
}

}  // namespace engine
