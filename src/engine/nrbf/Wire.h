#pragma once
// Internal: the numbers of [MS-NRBF] for record kinds, member kinds and primitive types,
// shared by the reader and the writer.
#include <cstdint>

namespace engine::nrbf::wire {

enum RecordType : std::uint8_t {
    kHeader = 0,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kLibrary = 12,
    kArraySinglePrimitive = 15,
};

// The kinds of member this module handles; the others (objects, classes, object and string
// arrays) are refused.
enum BinaryType : std::uint8_t {
    kPrimitive = 0,
    kString = 1,
    kPrimitiveArray = 7,
};

enum PrimitiveType : std::uint8_t {
    kBoolean = 1,
    kInt32 = 8,
};

// The header the .NET formatter writes: root object 1, header id -1, format version 1.0.
inline constexpr std::int32_t kRootId = 1;
inline constexpr std::int32_t kHeaderId = -1;
inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;

}  // namespace engine::nrbf::wire
