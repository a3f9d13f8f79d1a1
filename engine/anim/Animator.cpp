/*
 * Holds one animator's current parameter values, while the controller holds only the declarations
 * and defaults. Getters and setters go through Find, which first calls Sync, so a parameter
 * declared late is usable at its next access. Swapping controllers rebuilds the values in a second
 * list and then exchanges the two.
 */
#include "engine/anim/Animator.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;

}  // namespace

void Animator::SetRuntimeAnimatorController(AnimatorController* controller) {
    if (controller == controller_) return;
    Sync();
    // Built in the list kept from the last swap: a bot swapping its layer's controller at each
    // release allocates nothing once both lists have room.
    std::vector<Value>& next = spare_;
    next.clear();
    if (controller) {
        next.reserve(controller->parameters().size());
        for (const AnimatorControllerParameter& p : controller->parameters()) {
            Value v{p.nameHash, p.type, p.defaultFloat, p.defaultBool};
            if (const Value* old = Find(p.nameHash, p.type)) v = *old;
            next.push_back(v);
        }
    }
    // Set only after the loop: Find syncs against controller_, so assigning it earlier could
    // append the new controller's parameters to the old values while they are still being looked
    // up.
    controller_ = controller;
    values_.swap(next);
}

void Animator::ReserveParameters(std::size_t count) {
    values_.reserve(count);
    spare_.reserve(count);
}

void Animator::Sync() const {
    if (!controller_) return;
    const auto& declared = controller_->parameters();
    // Values match declarations by index, so only the tail is added: with 3 values and 5
    // declarations, entries 3 and 4. The push can move the list, which ends the use of pointers
    // Find returned before.
    for (std::size_t i = values_.size(); i < declared.size(); ++i) {
        const AnimatorControllerParameter& p = declared[i];
        values_.push_back({p.nameHash, p.type, p.defaultFloat, p.defaultBool});
    }
}

const Animator::Value* Animator::Find(int id, Type type) const {
    Sync();
    for (const Value& v : values_) {
        // Ids are unique within a controller, so the first match settles it, even when its type is
        // wrong.
        if (v.id == id) return v.type == type ? &v : nullptr;
    }
    return nullptr;
}

Animator::Value* Animator::Find(int id, Type type) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->Find(id, type));
}

bool Animator::HasParameter(int id) const {
    return controller_ && controller_->FindParameter(id) != nullptr;
}

void Animator::SetFloat(int id, float value) {
    if (Value* v = Find(id, Type::Float)) v->number = value;
}

float Animator::GetFloat(int id) const {
    const Value* v = Find(id, Type::Float);
    return v ? v->number : 0.0f;
}

void Animator::SetBool(int id, bool value) {
    if (Value* v = Find(id, Type::Bool)) v->flag = value;
}

bool Animator::GetBool(int id) const {
    const Value* v = Find(id, Type::Bool);
    return v && v->flag;
}

void Animator::SetTrigger(int id) {
    if (Value* v = Find(id, Type::Trigger)) v->flag = true;
}

void Animator::ResetTrigger(int id) {
    if (Value* v = Find(id, Type::Trigger)) v->flag = false;
}

bool Animator::GetTrigger(int id) const {
    const Value* v = Find(id, Type::Trigger);
    return v && v->flag;
}

// A trigger is one flag, so two SetTrigger calls before this still give a single true.
bool Animator::ConsumeTrigger(int id) {
    Value* v = Find(id, Type::Trigger);
    if (!v || !v->flag) return false;
    v->flag = false;
    return true;
}

}  // namespace engine
