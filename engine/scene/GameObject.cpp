#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

uint32_t GameObject::NextLookupType() {
    static std::atomic<uint32_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

GameObject::GameObject(Scene& scene, std::string n) : name(n), scene_(&scene), transform(*this) {}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

bool GameObject::remainsActive() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_ || o->deactivating_ > 0) return false;
    }
    return true;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent_ == parent) return;
    const bool wasActive = activeInHierarchy();
    if (parent_) {
        parent_->children_.Remove(this);
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++scene_->hierarchyVersion_;
    transform.Changed();  // the same local values under another parent: a new world pose
    if (!initialized_) return;
    // Both walks are idempotent, so a move reconciles the moved object with its new place
    // whatever a running walk had done to it so far: into an inactive place or a deactivation
    // it is deactivated; into an active place it is activated, even when it looked active
    // before (an activation walk may not have reached it yet, and now never will).
    if (!remainsActive()) {
        if (wasActive) scene_->Deactivate(*this);
    } else {
        scene_->Activate(*this);
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    if (!value) {
        // While still active, so OnDisable sees an active object.
        if (initialized_ && (!parent_ || parent_->activeInHierarchy())) scene_->Deactivate(*this);
        activeSelf_ = false;
        return;
    }
    activeSelf_ = true;
    if (initialized_ && (!parent_ || parent_->remainsActive())) scene_->Activate(*this);
}

void GameObject::OnComponentAdded(Component& c) {
    ++scene_->structureVersion_;
    // On a live object a new component wakes at once; inside a template it waits for the flush.
    if (initialized_ && remainsActive()) {
        scene_->Wake(c);
        if (c.enabled_) scene_->Enable(c);
    }
}

void* GameObject::AllocateComponent(std::size_t size, std::size_t alignment) {
    return scene_->arena_.Allocate(size, alignment);
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (GameObject* child : children_) {
        if (child->name == childName) return child;
        if (GameObject* found = child->FindChild(childName)) return found;
    }
    return nullptr;
}

}  // namespace engine
