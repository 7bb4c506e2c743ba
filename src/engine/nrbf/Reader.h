#pragma once
// Reads a stream written by the .NET binary formatter holding one class instance (see Record.h).
// Strict: every length, count, id, reference and record kind is checked against the format and
// the bytes at hand, and anything else (other record kinds, nested objects, other member types,
// bytes after the end) is refused. The library's name may be anything.
//
// Bounded: a member may refer to an object another member already holds (the formatter shares
// equal strings), but all members together never hold more than twice the stream's size plus a
// kilobyte, so a small file cannot make the reader build a large one.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/ClassLayout.h"
#include "engine/nrbf/Record.h"

namespace engine::nrbf {

// Members hold at most this many bytes of strings and array elements for a stream of `size`.
constexpr std::size_t ValueBudget(std::size_t size) {
    return 2 * size + 1024;
}

// One member as the stream holds it; its views point into the bytes read.
struct MemberView {
    std::string_view name;
    std::size_t field = ClassLayout::npos;  // the layout's field of this name
    MemberType type = MemberType::Int32;
    bool null = false;  // strings and arrays
    bool boolean = false;
    std::int32_t int32 = 0;
    std::string_view text;      // String: valid UTF-8
    std::string_view elements;  // arrays: one byte (0 or 1) a Boolean, four little-endian bytes an Int32
    std::size_t count = 0;      // arrays: elements

    bool BooleanAt(std::size_t i) const { return elements[i] != 0; }
    std::int32_t Int32At(std::size_t i) const;
    std::vector<bool> Booleans() const;
    std::vector<std::int32_t> Int32s() const;
};

// Told about the stream once all of it has been checked; the views live as long as the bytes.
class StreamVisitor {
  public:
    virtual void Class(std::string_view libraryName, std::string_view className) = 0;
    // All of them at once, in stream order.
    virtual void Members(std::span<const MemberView> members) = 0;

  protected:
    ~StreamVisitor() = default;
};

// Checks the whole stream, then walks it. Returns "" on success, else one line starting with the
// byte offset (and the visitor is told nothing). Allocates nothing for a stream of up to 32
// members and 32 objects beyond the error text.
std::string ReadStream(std::string_view bytes, StreamVisitor& visitor);
// The same, matching the members to `layout`'s fields (MemberView::field).
std::string ReadStream(std::string_view bytes, const ClassLayout& layout, StreamVisitor& visitor);

struct ReadResult {
    ClassRecord record;
    std::string error;  // empty on success; otherwise one line starting with the byte offset

    bool ok() const { return error.empty(); }
};

// The stream as a record of its own.
ReadResult Read(std::string_view bytes);

}  // namespace engine::nrbf
