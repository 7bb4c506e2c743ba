#pragma once
// Builds binary-format streams piece by piece, so a test can show the exact bytes it expects
// or break one field of an otherwise valid stream.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace nrbf_test {

inline std::string B(std::initializer_list<std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

inline std::string I32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    return B({std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)});
}

// A string with its 7-bit-group length (short strings only: one length byte).
inline std::string Lps(std::string_view s) {
    return B({std::uint8_t(s.size())}) + std::string(s);
}

inline std::string Header(std::int32_t root = 1, std::int32_t major = 1, std::int32_t minor = 0) {
    return B({0}) + I32(root) + I32(-1) + I32(major) + I32(minor);
}
inline std::string Library(std::int32_t id, std::string_view name) {
    return B({12}) + I32(id) + Lps(name);
}

// A class record up to its member values: names, kinds (one byte each), the primitive types of
// the primitive and primitive-array members, the library id.
inline std::string Class(std::initializer_list<std::string_view> names, std::string kinds,
                         std::string primitives, std::int32_t library = 2, std::int32_t id = 1,
                         std::string_view name = "C") {
    std::string out = B({5}) + I32(id) + Lps(name) + I32(std::int32_t(names.size()));
    for (std::string_view n : names) out += Lps(n);
    return out + kinds + primitives + I32(library);
}

inline std::string Str(std::int32_t id, std::string_view s) {
    return B({6}) + I32(id) + Lps(s);
}
inline std::string Ref(std::int32_t id) {
    return B({9}) + I32(id);
}
inline std::string Null() {
    return B({10});
}
inline std::string End() {
    return B({11});
}

inline std::string Ints(std::int32_t id, std::initializer_list<std::int32_t> values) {
    std::string out = B({15}) + I32(id) + I32(std::int32_t(values.size())) + B({8});
    for (std::int32_t v : values) out += I32(v);
    return out;
}
inline std::string Bools(std::int32_t id, std::initializer_list<std::uint8_t> values) {
    return B({15}) + I32(id) + I32(std::int32_t(values.size())) + B({1}) + B(values);
}

// Header, library 2 "L", the given records, end.
inline std::string Stream(const std::string& records, std::int32_t root = 1) {
    return Header(root) + Library(2, "L") + records + End();
}

}  // namespace nrbf_test
