#pragma once
// Names of enumeration values, for content files (by name or number) and printing.
// Specialise EnumInfo<E> with a constexpr array `entries` of {name, value} pairs.
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

template <typename E>
struct EnumInfo;  // template <> struct EnumInfo<X> { static constexpr std::pair<std::string_view, int>
                  // entries[] = {...}; };

template <typename E>
concept NamedEnum = requires {
    EnumInfo<E>::entries;
};

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [n, v] : EnumInfo<E>::entries)
        if (n == name) return static_cast<E>(v);
    return std::nullopt;
}

template <NamedEnum E>
std::optional<E> EnumFromNumber(long long number) {
    for (const auto& [n, v] : EnumInfo<E>::entries)
        if (v == number) return static_cast<E>(v);
    return std::nullopt;
}

// The value's name, or an empty view for a number that has none.
template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const auto& [n, v] : EnumInfo<E>::entries)
        if (v == static_cast<int>(value)) return n;
    return {};
}

}  // namespace engine
