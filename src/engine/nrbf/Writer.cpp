#include "engine/nrbf/Writer.h"

#include <cassert>
#include <limits>

#include "engine/nrbf/Wire.h"

namespace engine::nrbf {

namespace {

constexpr std::int32_t kLibraryId = 2;

class Output {
  public:
    void U8(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void I32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    // Length in 7-bit groups, low group first, then the UTF-8 bytes.
    void LengthPrefixed(std::string_view s) {
        assert(s.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            U8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<std::uint8_t>(n));
        bytes_.append(s);
    }
    std::string Take() { return std::move(bytes_); }

  private:
    std::string bytes_;
};

struct TypeInfo {
    wire::BinaryType binaryType;
    std::uint8_t primitive;  // 0: no additional info
};

TypeInfo InfoOf(MemberType type) {
    switch (type) {
        case MemberType::String:
            return {wire::kString, 0};
        case MemberType::Boolean:
            return {wire::kPrimitive, wire::kBoolean};
        case MemberType::Int32:
            return {wire::kPrimitive, wire::kInt32};
        case MemberType::BooleanArray:
            return {wire::kPrimitiveArray, wire::kBoolean};
        case MemberType::Int32Array:
            return {wire::kPrimitiveArray, wire::kInt32};
    }
    return {wire::kString, 0};
}

void WriteArray(Output& out, std::int32_t id, const Value& array) {
    out.U8(wire::kArraySinglePrimitive);
    out.I32(id);
    if (const auto* bools = std::get_if<BooleanArray>(&array)) {
        out.I32(static_cast<std::int32_t>((*bools)->size()));
        out.U8(wire::kBoolean);
        for (bool b : **bools) out.U8(b ? 1 : 0);
    } else {
        const auto& ints = *std::get<Int32Array>(array);
        out.I32(static_cast<std::int32_t>(ints.size()));
        out.U8(wire::kInt32);
        for (std::int32_t v : ints) out.I32(v);
    }
}

}  // namespace

std::string Write(const ClassRecord& record) {
    Output out;
    out.U8(wire::kHeader);
    out.I32(wire::kRootId);
    out.I32(wire::kHeaderId);
    out.I32(wire::kMajorVersion);
    out.I32(wire::kMinorVersion);

    out.U8(wire::kLibrary);
    out.I32(kLibraryId);
    out.LengthPrefixed(record.libraryName);

    out.U8(wire::kClassWithMembersAndTypes);
    out.I32(wire::kRootId);
    out.LengthPrefixed(record.className);
    out.I32(static_cast<std::int32_t>(record.members.size()));
    for (const Member& m : record.members) out.LengthPrefixed(m.name);
    for (const Member& m : record.members) out.U8(InfoOf(TypeOf(m.value)).binaryType);
    for (const Member& m : record.members)
        if (std::uint8_t p = InfoOf(TypeOf(m.value)).primitive) out.U8(p);
    out.I32(kLibraryId);

    // Ids follow the formatter: each string or array takes the next id when its member is
    // written; arrays follow the class in that order.
    std::int32_t nextId = kLibraryId + 1;
    std::vector<std::pair<std::int32_t, const Value*>> arrays;
    for (const Member& m : record.members) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    out.U8(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    out.I32(v);
                } else if (!v) {
                    out.U8(wire::kObjectNull);
                } else if constexpr (std::is_same_v<T, String>) {
                    out.U8(wire::kObjectString);
                    out.I32(nextId++);
                    out.LengthPrefixed(*v);
                } else {
                    out.U8(wire::kMemberReference);
                    out.I32(nextId);
                    arrays.emplace_back(nextId++, &m.value);
                }
            },
            m.value);
    }
    for (const auto& [id, array] : arrays) WriteArray(out, id, *array);

    out.U8(wire::kMessageEnd);
    return out.Take();
}

}  // namespace engine::nrbf
