#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType { Float, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    bool defaultBool = false;
};

// A named set of animator parameters with their defaults: what an animation set declares. The
// clips themselves are art; the app's renderer picks its procedural animation by the set's name.
class AnimatorController {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::string controllerName) : name(std::move(controllerName)) {}

    std::string name;

    // Declare a parameter. Throws std::invalid_argument when the name is empty or already
    // declared (or hashes like a declared one).
    AnimatorController& AddFloat(std::string parameterName, float defaultValue = 0.0f);
    AnimatorController& AddBool(std::string parameterName, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string parameterName);

    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    // The parameter with this name hash, or null.
    const AnimatorControllerParameter* FindParameter(int id) const;

private:
    AnimatorController& Add(AnimatorControllerParameter parameter);

    std::vector<AnimatorControllerParameter> parameters_;
};

}  // namespace engine
