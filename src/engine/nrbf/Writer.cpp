#include "engine/nrbf/Writer.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/nrbf/Wire.h"

namespace engine::nrbf {

namespace {

constexpr std::int32_t kLibraryId = 2;

// The first pass counts the bytes, the second writes them into a string of that size.
class Counter {
  public:
    void U8(std::uint8_t) { ++size_; }
    void I32(std::int32_t) { size_ += 4; }
    void Bytes(std::string_view s) { size_ += s.size(); }
    void Booleans(const std::vector<bool>& v) { size_ += v.size(); }
    void Int32s(const std::vector<std::int32_t>& v) { size_ += 4 * v.size(); }
    std::size_t size() const { return size_; }

  private:
    std::size_t size_ = 0;
};

class Filler {
  public:
    explicit Filler(char* out) : out_(out) {}
    void U8(std::uint8_t v) { *out_++ = static_cast<char>(v); }
    void I32(std::int32_t v) {
        wire::StoreU32(out_, static_cast<std::uint32_t>(v));
        out_ += 4;
    }
    void Bytes(std::string_view s) {
        if (!s.empty()) std::memcpy(out_, s.data(), s.size());
        out_ += s.size();
    }
    void Booleans(const std::vector<bool>& v) {
        for (bool b : v) *out_++ = b ? 1 : 0;
    }
    void Int32s(const std::vector<std::int32_t>& v) {
        if constexpr (std::endian::native == std::endian::little) {
            if (!v.empty()) std::memcpy(out_, v.data(), 4 * v.size());  // the host's order is the stream's
            out_ += 4 * v.size();
        } else {
            for (std::int32_t i : v) I32(i);
        }
    }

  private:
    char* out_;
};

// Length in 7-bit groups, low group first, then the UTF-8 bytes.
template <typename Out>
void LengthPrefixed(Out& out, std::string_view s) {
    assert(s.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
        out.U8(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    out.U8(static_cast<std::uint8_t>(n));
    out.Bytes(s);
}

struct TypeInfo {
    wire::BinaryType binaryType;
    std::uint8_t primitive;  // 0: no additional info
};

// By MemberType.
constexpr TypeInfo kTypeInfo[] = {
    {wire::kString, 0},
    {wire::kPrimitive, wire::kBoolean},
    {wire::kPrimitive, wire::kInt32},
    {wire::kPrimitiveArray, wire::kBoolean},
    {wire::kPrimitiveArray, wire::kInt32},
};
static_assert(std::size(kTypeInfo) == std::variant_size_v<ValueRef>);

const TypeInfo& InfoOf(MemberType type) {
    return kTypeInfo[static_cast<std::size_t>(type)];
}

MemberType TypeOf(const ValueRef& value) {
    return static_cast<MemberType>(value.index());
}
MemberType TypeOf(const MemberRef& member) {
    return TypeOf(member.value);
}

bool IsNull(const ValueRef& value) {
    if (auto* s = std::get_if<const String*>(&value)) return !**s;
    if (auto* b = std::get_if<const BooleanArray*>(&value)) return !**b;
    if (auto* i = std::get_if<const Int32Array*>(&value)) return !**i;
    return false;
}

MemberType TypeOf(const FieldSpec& field) {
    return field.type;
}

// The class name, the member count, the names, the kinds, the primitive types.
template <typename Out, typename Members>
void MemberList(Out& out, std::string_view className, const Members& members) {
    LengthPrefixed(out, className);
    out.I32(static_cast<std::int32_t>(std::size(members)));
    for (const auto& m : members) LengthPrefixed(out, m.name);
    for (const auto& m : members) out.U8(InfoOf(TypeOf(m)).binaryType);
    for (const auto& m : members)
        if (std::uint8_t p = InfoOf(TypeOf(m)).primitive) out.U8(p);
}

template <typename Out>
void WriteAll(Out& out, std::string_view libraryName, std::string_view className,
              std::span<const MemberRef> members) {
    out.U8(wire::kHeader);
    out.I32(wire::kRootId);
    out.I32(wire::kHeaderId);
    out.I32(wire::kMajorVersion);
    out.I32(wire::kMinorVersion);

    out.U8(wire::kLibrary);
    out.I32(kLibraryId);
    LengthPrefixed(out, libraryName);

    out.U8(wire::kClassWithMembersAndTypes);
    out.I32(wire::kRootId);
    MemberList(out, className, members);
    out.I32(kLibraryId);

    // Ids follow the formatter: each string or array takes the next id when its member is
    // written; arrays follow the class in that order.
    std::int32_t nextId = kLibraryId + 1;
    for (const MemberRef& m : members) {
        if (IsNull(m.value)) {
            out.U8(wire::kObjectNull);
            continue;
        }
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    out.U8(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    out.I32(v);
                } else if constexpr (std::is_same_v<T, const String*>) {
                    out.U8(wire::kObjectString);
                    out.I32(nextId++);
                    LengthPrefixed(out, **v);
                } else {
                    out.U8(wire::kMemberReference);
                    out.I32(nextId++);
                }
            },
            m.value);
    }
    // The arrays, in the order their references were written.
    nextId = kLibraryId + 1;
    for (const MemberRef& m : members) {
        const MemberType type = TypeOf(m.value);
        if (type == MemberType::Boolean || type == MemberType::Int32 || IsNull(m.value)) continue;
        const std::int32_t id = nextId++;
        if (type == MemberType::String) continue;
        out.U8(wire::kArraySinglePrimitive);
        out.I32(id);
        if (type == MemberType::BooleanArray) {
            const auto& bools = **std::get<const BooleanArray*>(m.value);
            out.I32(static_cast<std::int32_t>(bools.size()));
            out.U8(wire::kBoolean);
            out.Booleans(bools);
        } else {
            const auto& ints = **std::get<const Int32Array*>(m.value);
            out.I32(static_cast<std::int32_t>(ints.size()));
            out.U8(wire::kInt32);
            out.Int32s(ints);
        }
    }
    out.U8(wire::kMessageEnd);
}

}  // namespace

std::string Write(std::string_view libraryName, std::string_view className,
                  std::span<const MemberRef> members) {
    Counter counter;
    WriteAll(counter, libraryName, className, members);
    std::string bytes(counter.size(), '\0');
    Filler filler(bytes.data());
    WriteAll(filler, libraryName, className, members);
    return bytes;
}

std::string WriteMemberList(std::string_view className, std::span<const FieldSpec> fields) {
    Counter counter;
    MemberList(counter, className, fields);
    std::string bytes(counter.size(), '\0');
    Filler filler(bytes.data());
    MemberList(filler, className, fields);
    return bytes;
}

std::string Write(const ClassRecord& record) {
    std::vector<MemberRef> members;
    members.reserve(record.members.size());
    for (const Member& m : record.members)
        members.push_back({m.name, std::visit(
                                       [](const auto& v) -> ValueRef {
                                           using T = std::decay_t<decltype(v)>;
                                           if constexpr (std::is_same_v<T, bool> ||
                                                         std::is_same_v<T, std::int32_t>)
                                               return v;
                                           else
                                               return &v;
                                       },
                                       m.value)});
    return Write(record.libraryName, record.className, members);
}

}  // namespace engine::nrbf
