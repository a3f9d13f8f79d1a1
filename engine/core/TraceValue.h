#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace engine {

// How an event argument appears in the trace. Game types add overloads of TraceValue in their
// own namespace (found by argument-dependent lookup); anything unknown is traced as null.
template <typename T>
nlohmann::json TraceValue(const T& value) {
    if constexpr (std::is_arithmetic_v<T>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(value);
    } else {
        return nullptr;
    }
}

inline nlohmann::json TraceValue(const glm::vec2& v) {
    return {v.x, v.y};
}
inline nlohmann::json TraceValue(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline nlohmann::json TraceValue(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}
inline nlohmann::json TraceValue(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// A callback argument says only whether one was given.
template <typename R, typename... A>
nlohmann::json TraceValue(const std::function<R(A...)>& f) {
    return f ? nlohmann::json(true) : nlohmann::json(nullptr);
}

template <typename... Args>
nlohmann::json TraceArgs(const Args&... args) {
    nlohmann::json out = nlohmann::json::array();
    (out.push_back(TraceValue(args)), ...);
    return out;
}

}  // namespace engine
