#pragma once
// The object model of a .NET Remoting Binary Format stream holding one class instance whose members
// are strings, Booleans, 32-bit integers and arrays of those primitives. The caller names the
// library, the class and the members; this module knows nothing about what they mean.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

// Strings and arrays are references and may be null (nullopt).
using String = std::optional<std::string>;
using BooleanArray = std::optional<std::vector<bool>>;
using Int32Array = std::optional<std::vector<std::int32_t>>;

// A member's value; its alternative is its type in the stream.
using Value = std::variant<String, bool, std::int32_t, BooleanArray, Int32Array>;

// The alternatives of Value, in the same order.
enum class MemberType { String, Boolean, Int32, BooleanArray, Int32Array };

inline MemberType TypeOf(const Value& value) {
    return static_cast<MemberType>(value.index());
}
const char* ToString(MemberType type);

// A member as a program expects it: its name and type, without a value.
struct FieldSpec {
    std::string_view name;
    MemberType type = MemberType::Int32;
};

struct Member {
    std::string name;
    Value value;
    bool operator==(const Member&) const = default;
};

struct ClassRecord {
    std::string libraryName;  // the code module, e.g. "Game, Version=1.0.0.0, Culture=neutral, ..."
    std::string className;
    std::vector<Member> members;  // in stream order; names are unique

    // The member called `name`, or null. A linear scan: records are small.
    const Member* Find(std::string_view name) const;

    bool operator==(const ClassRecord&) const = default;
};

}  // namespace engine::nrbf
