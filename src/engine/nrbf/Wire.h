#pragma once
// Internal: the numbers of [MS-NRBF] for record kinds, member kinds and primitive types,
// shared by the reader and the writer.
#include <bit>
#include <cstdint>
#include <cstring>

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

// The stream's integers are little-endian: one move on a little-endian host.
inline std::uint32_t LoadU32(const char* p) {
    std::uint32_t u;
    std::memcpy(&u, p, 4);
    if constexpr (std::endian::native == std::endian::big) u = __builtin_bswap32(u);
    return u;
}
inline void StoreU32(char* p, std::uint32_t u) {
    if constexpr (std::endian::native == std::endian::big) u = __builtin_bswap32(u);
    std::memcpy(p, &u, 4);
}

}  // namespace engine::nrbf::wire
