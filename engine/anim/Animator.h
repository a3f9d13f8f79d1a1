#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

// Drives an object's animation through named parameters of the controller in use. Parameters
// are addressed by the id StringToHash gives their name; reads and writes of a parameter the
// controller does not declare, or of another type, are ignored (reads give 0 / false), as
// engines warn and go on. A trigger stays set until it is reset or consumed by whoever acts on
// it (the renderer's procedural animation).
//
// Swapping the controller (the deep and surface animation sets) keeps the value of every
// parameter the new set declares with the same name and type, pending triggers included; the
// parameters new to it start at their defaults. The two sets are two clip sets of one state
// machine, so its state carries over.
class Animator : public Component {
public:
    // FNV-1a of the name; stable across runs and platforms.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    Animator() = default;
    explicit Animator(AnimatorController* controller) { SetRuntimeAnimatorController(controller); }

    AnimatorController* runtimeAnimatorController() const { return controller_; }
    void SetRuntimeAnimatorController(AnimatorController* controller);
    // Room for a controller of that many parameters in both lists a swap uses, so later swaps
    // between controllers no bigger allocate nothing.
    void ReserveParameters(std::size_t count);

    bool HasParameter(int id) const;

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    // Whether the trigger is set, leaving it set.
    bool GetTrigger(int id) const;
    bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
    // Whether the trigger was set; it is reset either way.
    bool ConsumeTrigger(int id);
    bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }

private:
    struct Value {
        int id;
        AnimatorControllerParameterType type;
        float number;
        bool flag;
    };

    // Picks up parameters declared on the controller after it was assigned.
    void Sync() const;
    Value* Find(int id, AnimatorControllerParameterType type);
    const Value* Find(int id, AnimatorControllerParameterType type) const;

    AnimatorController* controller_ = nullptr;
    mutable std::vector<Value> values_;  // in the controller's declaration order
    std::vector<Value> spare_;
};

}  // namespace engine
