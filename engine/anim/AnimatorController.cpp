/*
 * Builds the parameter list an Animator takes its values from. The three typed methods fill in a
 * declaration and pass it to Add, which checks it, hashes the name and appends it, then returns
 * the controller so that calls can be chained.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

#include "engine/anim/Animator.h"

namespace engine {

AnimatorController& AnimatorController::AddFloat(std::string parameterName, float defaultValue) {
    AnimatorControllerParameter p;
    p.name = std::move(parameterName);
    p.type = AnimatorControllerParameterType::Float;
    p.defaultFloat = defaultValue;
    return Add(std::move(p));
}

AnimatorController& AnimatorController::AddBool(std::string parameterName, bool defaultValue) {
    AnimatorControllerParameter p;
    p.name = std::move(parameterName);
    p.type = AnimatorControllerParameterType::Bool;
    p.defaultBool = defaultValue;
    return Add(std::move(p));
}

AnimatorController& AnimatorController::AddTrigger(std::string parameterName) {
    AnimatorControllerParameter p;
    p.name = std::move(parameterName);
    p.type = AnimatorControllerParameterType::Trigger;
    return Add(std::move(p));
}

AnimatorController& AnimatorController::Add(AnimatorControllerParameter parameter) {
    if (parameter.name.empty()) {
        throw std::invalid_argument("AnimatorController '" + name + "': a parameter needs a name");
    }
    parameter.nameHash = Animator::StringToHash(parameter.name);
    // Lookups compare hashes alone, so two names with one hash could not be told apart; the
    // message adds the earlier name when the two differ. Throwing before the push leaves the list
    // as it was.
    if (const AnimatorControllerParameter* old = FindParameter(parameter.nameHash)) {
        throw std::invalid_argument(
            "AnimatorController '" + name + "': parameter '" + parameter.name +
            "' is declared twice" +
            (old->name == parameter.name ? "" : " (hash of '" + old->name + "')"));
    }
    // Can move the list, so pointers from FindParameter hold only until the next declaration.
    parameters_.push_back(std::move(parameter));
    return *this;
}

const AnimatorControllerParameter* AnimatorController::FindParameter(int id) const {
    for (const AnimatorControllerParameter& p : parameters_) {
        if (p.nameHash == id) return &p;
    }
    return nullptr;
}

}  // namespace engine
