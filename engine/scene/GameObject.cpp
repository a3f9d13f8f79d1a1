#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), transform(*this), scene_(&scene) {}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent_ == parent) return;
    const bool wasActive = activeInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform.Changed();  // the same local values under another parent: a new world pose
    if (!initialized_) return;
    const bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) scene_->Deactivate(*this);
    if (!wasActive && nowActive) scene_->Activate(*this);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    if (!value && initialized_ && parentActive) {
        scene_->Deactivate(*this);  // while still active, so OnDisable sees an active object
        activeSelf_ = false;
        return;
    }
    activeSelf_ = value;
    if (value && initialized_ && parentActive) scene_->Activate(*this);
}

void GameObject::OnComponentAdded(Component& c) {
    ++scene_->structureVersion_;
    // On a live object a new component wakes at once; inside a template it waits for the flush.
    if (initialized_ && activeInHierarchy()) {
        scene_->Wake(c);
        if (c.enabled_) scene_->Enable(c);
    }
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (GameObject* child : children_) {
        if (child->name == childName) return child;
        if (GameObject* found = child->FindChild(childName)) return found;
    }
    return nullptr;
}

}  // namespace engine
