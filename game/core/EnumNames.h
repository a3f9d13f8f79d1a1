/*
 * Hand-written tables link enumerators to their names, and both lookups scan the pairs in order
 * until the first match.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace game {

// Member names of an enumeration, for the trace, analytics and content files.
template <typename E, size_t N>
struct EnumNames {
    std::array<std::pair<E, std::string_view>, N> entries;

    constexpr std::string_view Name(E value) const {
        for (const auto& [v, n] : entries) {
            if (v == value) return n;
        }
        // A value with no pair yields this text instead of an error, so a forgotten pair shows
        // only in the output.
        return "?";
    }
    constexpr std::optional<E> Parse(std::string_view name) const {
        for (const auto& [v, n] : entries) {
            if (n == name) return v;
        }
        return std::nullopt;
    }
};

template <typename E, typename... P>
constexpr auto MakeEnumNames(P... pairs) {
    return EnumNames<E, sizeof...(P)>{{pairs...}};
}

}  // namespace game
