#pragma once
// Writes a class record as the .NET binary formatter does, byte for byte: header, library 2,
// the class as object 1, its strings inline and its arrays after it, ids in member order, end.
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/nrbf/Record.h"

namespace engine::nrbf {

// A member's value where it already lives; the alternatives follow Value's, so its index is the
// member's type. The pointers must not be null.
using ValueRef = std::variant<const String*, bool, std::int32_t, const BooleanArray*, const Int32Array*>;

struct MemberRef {
    std::string_view name;
    ValueRef value;
};

// The same members always give the same bytes. Allocates the result only, once, at its size.
std::string Write(std::string_view libraryName, std::string_view className,
                  std::span<const MemberRef> members);

// A class record's bytes from the class name to the members' types, as Write writes them.
std::string WriteMemberList(std::string_view className, std::span<const FieldSpec> fields);

// The same, for a record.
std::string Write(const ClassRecord& record);

}  // namespace engine::nrbf
