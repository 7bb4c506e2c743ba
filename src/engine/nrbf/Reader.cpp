/*
 * Reads a .NET binary-format stream that holds one object and hands its class and members to a
 * StreamVisitor, or copies them into a ClassRecord. Walk runs a Parser over the bytes: Parse reads
 * the records in order and notes the members that refer to objects by id, and Resolve fills those
 * in at the end, since an object may come after the class. Tell then calls the visitor, which so
 * hears nothing of a stream that fails. What it gets are views into the caller's bytes or the
 * layout. Errors travel as Failure inside and come out as text.
 */
#include "engine/nrbf/Reader.h"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "engine/nrbf/SmallList.h"
#include "engine/nrbf/Wire.h"

namespace engine::nrbf {

namespace {

// Thrown inside the parser only; Read turns it into the result's error.
struct Failure {
    std::string message;
};

// Names and versions are nearly always ASCII: eight bytes at a time, the last eight overlapping.
bool IsAscii(std::string_view s) {
    // All bytes are ORed together, so one test of the top bits at the end covers the whole string.
    // For 11 bytes the words start at 0 and 3; bytes seen twice do no harm.
    std::uint64_t bits = 0;
    if (s.size() >= 8) {
        std::uint64_t word;
        for (std::size_t i = 0; i + 8 <= s.size(); i += 8) {
            std::memcpy(&word, s.data() + i, 8);
            bits |= word;
        }
        std::memcpy(&word, s.data() + s.size() - 8, 8);
        bits |= word;
    } else {
        for (char c : s) bits |= static_cast<std::uint8_t>(c);
    }
    return !(bits & 0x8080808080808080ull);
}

bool IsValidUtf8(std::string_view s) {
    if (IsAscii(s)) return true;
    std::size_t i = 0;
    while (i < s.size()) {
        // Eight ASCII bytes at a time: names and versions are nearly always ASCII.
        while (s.size() - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            // The word holds a byte past ASCII: the steps below take one character and then come
            // back to this loop.
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i == s.size()) break;
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t more;
        std::uint32_t cp, least;
        // The lead byte tells how many bytes follow, its share of the code point and the least
        // value that needs this length.
        if ((c & 0xE0) == 0xC0) {
            more = 1, cp = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, cp = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, cp = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // The character takes more + 1 bytes, so a text cut off inside it fails before s[i + k] is
        // read.
        if (s.size() - i <= more) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            // C3 A9 starts with 3 and becomes 3 << 6 | 0x29, that is 0xE9.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Refuses a character written longer than needed (C0 80 would be 0), values past Unicode's
        // end and the surrogates, which UTF-8 does not encode.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

// The place of the first byte that is neither 0 nor 1, or the size. Arrays of four or more are
// checked in words first (the last one overlapping), the place looked for only on a hit.
std::size_t FirstNonBoolean(std::string_view s) {
    constexpr std::uint64_t kHigh = 0xFEFEFEFEFEFEFEFEull;
    const std::size_t n = s.size();
    std::uint64_t bits = 0;
    if (n >= 8) {
        std::uint64_t word;
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            std::memcpy(&word, s.data() + i, 8);
            bits |= word;
        }
        std::memcpy(&word, s.data() + n - 8, 8);
        bits |= word;
    } else if (n >= 4) {
        // Two loads cover 4 to 7 bytes: for 5 they take bytes 0 to 3 and 1 to 4.
        std::uint32_t front, back;
        std::memcpy(&front, s.data(), 4);
        std::memcpy(&back, s.data() + n - 4, 4);
        bits = front | back;
    } else {
        for (char c : s) bits |= static_cast<std::uint8_t>(c);
    }
    if (!(bits & kHigh)) return n;
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<std::uint8_t>(s[i]) > 1) return i;
    return n;
}

constexpr std::size_t kInline = 32;

// A string or array object of the stream, or the class record (isClass).
struct Object {
    std::int32_t id = 0;
    // The class is entered too, so that no other object can take its id. Its type stays at the
    // default and means nothing: test isClass first.
    bool isClass = false;
    MemberType type = MemberType::String;
    std::string_view data;  // a String's text, an array's elements
    std::size_t count = 0;
};

// Object ids to their place in a list: a table for the small ids the formatter hands out (its
// entries set only where a bit says so, so it costs nothing to make), then a scan while few, a
// hash map past kInline.
template <std::int32_t SmallIds>
class IdIndex {
    // present_ has 64 bits, one for each id in the table.
    static_assert(SmallIds > 0 && SmallIds <= 64);

  public:
    // The place of `id`, or -1.
    template <typename List>
    long Find(const List& list, std::int32_t id) const {
        // small_ is left unset at the start, so it may be read only where the bit is set.
        if (IsSmall(id)) return present_ >> id & 1 ? static_cast<long>(small_[id]) : -1;
        // A filled map holds every id past the table, so a miss here is final.
        if (!map_.empty()) {
            auto found = map_.find(id);
            return found == map_.end() ? -1 : static_cast<long>(found->second);
        }
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].id == id) return static_cast<long>(i);
        return -1;
    }
    // Call after appending the entry for `id` at `place`.
    template <typename List>
    void Added(const List& list, std::int32_t id, std::size_t place) {
        if (IsSmall(id)) {
            present_ |= std::uint64_t{1} << id;
            small_[id] = static_cast<std::uint32_t>(place);
            return;
        }
        // Up to 32 entries a scan does. The first large id added beyond that moves the whole list
        // into the map, the new entry included; later ones go in singly.
        if (map_.empty() && list.size() <= kInline) return;
        if (map_.empty())
            for (std::size_t i = 0; i < list.size(); ++i) map_.emplace(list[i].id, i);
        else
            map_.emplace(id, place);
    }

  private:
    // A negative id becomes a huge unsigned number, so one comparison keeps it out of the table.
    static bool IsSmall(std::int32_t id) { return static_cast<std::uint32_t>(id) < SmallIds; }

    std::uint64_t present_ = 0;  // bit i: small_[i] is set
    std::uint32_t small_[SmallIds];
    std::unordered_map<std::int32_t, std::size_t> map_;  // ids past the table, once the list is long
};

// The names of the members read so far: an open-addressed table of their places while few, a hash
// set past kInline.
class NameSet {
  public:
    // False when `name` is in already; `members` holds the names added before, in order.
    template <typename List>
    bool Add(std::string_view name, const List& members) {
        // The new name is noted as place n, so the caller must append its member after a true
        // result and before the next Add.
        const std::size_t n = members.size();
        if (!large_.empty() || n >= kInline) {
            // The first name after 32 brings all the earlier ones into the set.
            if (large_.empty())
                for (const auto& m : members) large_.insert(m.name);
            return large_.insert(name).second;
        }
        // Steps to the next slot on a clash. At most 32 of the 64 slots fill up, so a free one
        // ends the search for a new name.
        for (std::size_t slot = Slot(name);; slot = (slot + 1) % kSlots) {
            const std::uint8_t place = slots_[slot];
            if (place == 0) {
                slots_[slot] = static_cast<std::uint8_t>(n + 1);
                return true;
            }
            if (members[place - 1u].name == name) return false;
        }
    }

  private:
    static constexpr std::size_t kSlots = 64;  // never more than half full
    static_assert(kSlots >= 2 * kInline);

    // From the length and the first and last eight bytes, read in one go each: names of one length
    // that share both ends are rare, and the probe compares them in full.
    static std::size_t Slot(std::string_view s) {
        std::uint64_t front = 0, back = 0;
        if (s.size() >= 8) {
            std::memcpy(&front, s.data(), 8);
            std::memcpy(&back, s.data() + s.size() - 8, 8);
        } else {
            for (char c : s) front = (front << 8) | static_cast<std::uint8_t>(c);
        }
        const std::uint64_t h = (front ^ (back * 0x9E3779B97F4A7C15ull) ^ s.size()) * 0xFF51AFD7ED558CCDull;
        // The top six bits, 0 to 63, one value for each slot; changing kSlots means changing the
        // shift.
        return static_cast<std::size_t>(h >> 58);
    }

    std::array<std::uint8_t, kSlots> slots_{};  // place + 1; 0: free
    std::unordered_set<std::string_view> large_;
};

struct Library {
    std::int32_t id = 0;
    std::string_view name;
};

// A member that refers to an object by id: its index in members_, the id, and the offset of the
// reference for an error message.
struct Pending {
    std::size_t member = 0;
    std::int32_t id = 0;
    std::size_t at = 0;
};

// Walks the bytes once with pos_ as the cursor. Parse runs once on a fresh Parser, and Tell only
// after it has returned, because until then referring members are still unfilled.
class Parser {
  public:
    Parser(std::string_view bytes, const ClassLayout* layout) : bytes_(bytes), layout_(layout) {}

    void Parse() {
        if (U8("the header") != wire::kHeader) Fail(0, "not a .NET binary-format stream (no header record)");
        // Compared at the end, when the class id is known.
        std::int32_t rootId = I32("the header");
        I32("the header");  // header id: used by remoting only
        std::int32_t major = I32("the header");
        std::int32_t minor = I32("the header");
        if (major != wire::kMajorVersion || minor != wire::kMinorVersion)
            Fail(0, "format version {}.{} is not 1.0", major, minor);

        // Running out of bytes fails in U8, so the loop needs no end check of its own.
        for (;;) {
            std::size_t at = pos_;
            std::uint8_t type = U8("the records (no end record)");
            if (type == wire::kMessageEnd) break;
            switch (type) {
                case wire::kLibrary:
                    ReadLibrary(at);
                    break;
                case wire::kClassWithMembersAndTypes:
                    if (haveClass_) Fail(at, "a second class record; the data must hold one object");
                    ReadClass(at);
                    break;
                case wire::kObjectString:
                    ReadStringObject(at);
                    break;
                case wire::kArraySinglePrimitive:
                    ReadArray(at);
                    break;
                default:
                    Fail(at, "record type {} is not supported", type);
            }
        }
        if (pos_ != bytes_.size()) Fail(pos_, "{} bytes after the end record", bytes_.size() - pos_);
        if (!haveClass_) Fail(pos_, "no class record");
        // Offset 1 is where the root id stands, after the one-byte record type.
        if (rootId != classId_) Fail(1, "the root object is {}, not the class record ({})", rootId, classId_);
        Resolve();
    }

    void Tell(StreamVisitor& visitor) const {
        visitor.Class(libraryName_, className_);
        visitor.Members({members_.data(), members_.size()});
    }

  private:
    template <typename... Args>
    [[noreturn]] void Fail(std::size_t at, fmt::format_string<Args...> f, Args&&... args) {
        throw Failure{fmt::format("offset {}: {}", at, fmt::format(f, std::forward<Args>(args)...))};
    }

    // Does not wrap, as pos_ moves only after a check that the bytes are there.
    std::size_t Left() const { return bytes_.size() - pos_; }

    void Need(std::size_t n, const char* what) {
        if (Left() < n) Fail(pos_, "the data ends inside {}", what);
    }
    std::uint8_t U8(const char* what) {
        Need(1, what);
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }
    std::int32_t I32(const char* what) {
        Need(4, what);
        const std::uint32_t u = wire::LoadU32(bytes_.data() + pos_);
        pos_ += 4;
        return static_cast<std::int32_t>(u);
    }
    std::int32_t ObjectId(const char* what) {
        std::size_t at = pos_;
        std::int32_t id = I32(what);
        if (id == 0) Fail(at, "{} is 0", what);
        return id;
    }
    // A length in 7-bit groups (at most five, at most 2^31 - 1), then that many UTF-8 bytes.
    std::string_view LengthPrefixed(const char* what) {
        std::size_t at = pos_;
        std::uint8_t b = U8(what);
        std::uint32_t length = b & 0x7Fu;
        for (int group = 1; b & 0x80; ++group) {  // names and short strings take one byte
            b = U8(what);
            // The fifth byte may add only bits 28 to 30, so at most 7. The test also refuses a
            // sixth byte, as a set continuation bit makes b at least 0x80.
            if (group == 4 && b > 0x07) Fail(at, "the length of {} is out of range", what);
            // AC 02 gives 0x2C, then 2 << 7 on top: 44 + 256 = 300.
            length |= std::uint32_t{b & 0x7Fu} << (7 * group);
        }
        if (length > Left()) Fail(at, "{} is {} bytes long but {} bytes are left", what, length, Left());
        std::string_view text = bytes_.substr(pos_, length);
        if (!IsValidUtf8(text)) Fail(pos_, "{} is not valid UTF-8", what);
        pos_ += length;
        return text;
    }

    // The new entry for `id`, filled in place: a copy of one just built would be read back before
    // its bytes had reached memory.
    Object& Register(std::size_t at, std::int32_t id) {
        // Strings, arrays and the class share one set of ids.
        if (index_.Find(objects_, id) >= 0) Fail(at, "object id {} is used twice", id);
        Object& o = objects_.emplace_back();
        o.id = id;
        index_.Added(objects_, id, objects_.size() - 1);
        return o;
    }

    void ReadLibrary(std::size_t at) {
        std::int32_t id = ObjectId("a library id");
        std::string_view name = LengthPrefixed("a library name");
        // Library ids have an index of their own, so one may equal an object's id.
        if (libraryIndex_.Find(libraries_, id) >= 0) Fail(at, "library id {} is used twice", id);
        libraries_.push_back({id, name});
        libraryIndex_.Added(libraries_, id, libraries_.size() - 1);
    }

    // Serves a record among the others and a string written in place as a member's value, which
    // takes the returned text. The caller has read the type byte already.
    std::string_view ReadStringObject(std::size_t at) {
        std::int32_t id = ObjectId("a string id");
        const std::string_view text = LengthPrefixed("a string");
        Object& o = Register(at, id);
        o.type = MemberType::String;
        o.data = text;
        return text;
    }

    void ReadArray(std::size_t at) {
        std::int32_t id = ObjectId("an array id");
        std::size_t lengthAt = pos_;
        std::int32_t length = I32("an array length");
        if (length < 0) Fail(lengthAt, "array {} has length {}", id, length);
        auto n = static_cast<std::size_t>(length);
        std::size_t typeAt = pos_;
        std::uint8_t element = U8("an array element type");
        MemberType type;
        std::string_view elements;
        if (element == wire::kBoolean) {
            // The claimed length is held against the bytes left before anything is sliced; no
            // memory is set aside for it.
            if (n > Left()) Fail(lengthAt, "array {} holds {} Booleans but {} bytes are left", id, n, Left());
            type = MemberType::BooleanArray;
            elements = bytes_.substr(pos_, n);
            // MemberView::Booleans turns these bytes straight into bools and relies on this check.
            if (std::size_t i = FirstNonBoolean(elements); i < n)
                Fail(pos_ + i, "element {} of Boolean array {} is {}, not 0 or 1", i, id,
                     static_cast<std::uint8_t>(elements[i]));
            pos_ += n;
        } else if (element == wire::kInt32) {
            // Dividing the bytes left avoids 4 * n, which could overflow a 32-bit size.
            if (n > Left() / 4)
                Fail(lengthAt, "array {} holds {} Int32s but {} bytes are left", id, n, Left());
            type = MemberType::Int32Array;
            elements = bytes_.substr(pos_, 4 * n);
            pos_ += 4 * n;
        } else {
            Fail(typeAt, "array {} has element type {}; only Boolean and Int32 are supported", id, element);
        }
        Object& o = Register(at, id);
        o.type = type;
        o.data = elements;
        o.count = n;
    }

    // `at`: where the member's kind byte is.
    MemberType TypeOfMember(std::size_t at, std::string_view name, std::uint8_t binaryType) {
        // A string kind has no further byte. The primitive kinds have one at pos_, so the members
        // must be passed in stream order.
        if (binaryType == wire::kString) return MemberType::String;
        if (binaryType != wire::kPrimitive && binaryType != wire::kPrimitiveArray)
            Fail(at, "member \"{}\" has kind {}; only strings, primitives and primitive arrays are supported",
                 name, binaryType);
        std::size_t primitiveAt = pos_;
        std::uint8_t primitive = U8("the member types");
        bool array = binaryType == wire::kPrimitiveArray;
        if (primitive == wire::kBoolean) return array ? MemberType::BooleanArray : MemberType::Boolean;
        if (primitive == wire::kInt32) return array ? MemberType::Int32Array : MemberType::Int32;
        Fail(primitiveAt, "member \"{}\" has primitive type {}; only Boolean and Int32 are supported", name,
             primitive);
    }

    void ReadClass(std::size_t at) {
        haveClass_ = true;
        classId_ = ObjectId("the class id");
        // When the bytes equal the layout's list, names, types and count are all settled by this
        // one comparison and member i is field i. Other orders or members go through
        // ReadMemberList, which looks each name up.
        if (layout_ && bytes_.substr(pos_).starts_with(layout_->memberList())) {
            // The layout's own list: its names are valid and unique and its types known.
            pos_ += layout_->memberList().size();
            className_ = layout_->className();
            const std::span<const FieldSpec> fields = layout_->fields();
            for (std::size_t i = 0; i < fields.size(); ++i) {
                MemberView& m = members_.emplace_back();
                m.name = fields[i].name;
                m.type = fields[i].type;
                m.field = i;
            }
        } else {
            ReadMemberList();
        }

        std::size_t libraryAt = pos_;
        std::int32_t libraryId = I32("the class's library id");
        const long library = libraryIndex_.Find(libraries_, libraryId);
        if (library < 0)
            Fail(libraryAt, "class \"{}\" names library {}, which comes nowhere before it", className_,
                 libraryId);
        libraryName_ = libraries_[static_cast<std::size_t>(library)].name;
        // Before the values, so that a string written in place cannot reuse the class id.
        Register(at, classId_).isClass = true;

        for (std::size_t i = 0; i < members_.size(); ++i) ReadMemberValue(i, members_[i]);
    }

    // The class name, the member count, the names, their kinds and primitive types.
    void ReadMemberList() {
        className_ = LengthPrefixed("the class name");
        std::size_t countAt = pos_;
        std::int32_t count = I32("the member count");
        // Each member takes at least a name length and a kind byte.
        if (count < 0) Fail(countAt, "member count {} is negative", count);
        // Bounds the loop by the data: with 10 bytes left at most 5 members pass.
        if (static_cast<std::size_t>(count) > Left() / 2)
            Fail(countAt, "member count {} does not fit in the {} bytes left", count, Left());
        auto n = static_cast<std::size_t>(count);
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t nameAt = pos_;
            const std::string_view name = LengthPrefixed("a member name");
            if (!names_.Add(name, members_)) Fail(nameAt, "member \"{}\" appears twice", name);
            MemberView& m = members_.emplace_back();
            m.name = name;
            // npos for a name the layout lacks; without a layout the field keeps its default.
            if (layout_) m.field = layout_->Find(name);
        }
        // All the kind bytes come first, then a primitive type byte for just those members that
        // need one. A String, an Int32 array and a Boolean take three kinds and two types, so the
        // kinds are read from kindsAt while pos_ walks the types.
        const std::size_t kindsAt = pos_;
        Need(n, "the member types");
        pos_ += n;
        for (std::size_t i = 0; i < n; ++i)
            members_[i].type =
                TypeOfMember(kindsAt + i, members_[i].name, static_cast<std::uint8_t>(bytes_[kindsAt + i]));
    }

    // Booleans and Int32s stand in the stream as bare values; strings and arrays come as a record:
    // null, a reference, or for a string the object itself.
    void ReadMemberValue(std::size_t index, MemberView& m) {
        if (m.type == MemberType::Boolean) {
            std::size_t at = pos_;
            std::uint8_t b = U8("a Boolean member");
            if (b > 1) Fail(at, "member \"{}\" (Boolean) is {}, not 0 or 1", m.name, b);
            m.boolean = b == 1;
            return;
        }
        if (m.type == MemberType::Int32) {
            m.int32 = I32("an Int32 member");
            return;
        }
        std::size_t at = pos_;
        std::uint8_t record = U8("a member value");
        if (record == wire::kObjectNull) {
            m.null = true;
            return;
        }
        if (record == wire::kMemberReference) {
            std::int32_t id = I32("a member reference");
            if (id <= 0) Fail(at, "member \"{}\" refers to object {}; references are positive", m.name, id);
            pending_.push_back({index, id, at});
            return;
        }
        if (record == wire::kObjectString && m.type == MemberType::String) {
            // Also entered under its id, so other members may refer to it.
            m.text = ReadStringObject(at);
            used_ += m.text.size();
            return;
        }
        Fail(at, "member \"{}\" ({}) holds record type {}, not a reference or null", m.name, ToString(m.type),
             record);
    }

    // Gives each referring member a view of its object. Several may share one object, and copying
    // them out makes a copy for each, so the sum of what the members hold can outgrow the stream
    // and is kept to a budget.
    void Resolve() {
        const std::size_t budget = ValueBudget(bytes_.size());
        for (const Pending& p : pending_) {
            MemberView& m = members_[p.member];
            long place = index_.Find(objects_, p.id);
            if (place < 0)
                Fail(p.at, "member \"{}\" refers to object {}, which is not in the data", m.name, p.id);
            const Object& o = objects_[static_cast<std::size_t>(place)];
            // Must come before the type test, since the class entry carries the default String
            // type.
            if (o.isClass) Fail(p.at, "member \"{}\" refers to the class record itself", m.name);
            if (o.type != m.type)
                Fail(p.at, "member \"{}\" ({}) refers to object {} ({})", m.name, ToString(m.type), p.id,
                     ToString(o.type));
            (o.type == MemberType::String ? m.text : m.elements) = o.data;
            m.count = o.count;
            // Counted again for each reference: ten members naming one 100-byte string add 1000.
            used_ += o.data.size();
            if (used_ > budget)
                Fail(
                    p.at,
                    "member \"{}\" refers to object {} once too often: the members would hold over {} bytes, "
                    "more than a {}-byte stream may",
                    m.name, p.id, budget, bytes_.size());
        }
    }

    std::string_view bytes_;
    const ClassLayout* layout_;
    std::size_t pos_ = 0;
    detail::SmallList<Library, kInline> libraries_;
    IdIndex<8> libraryIndex_;
    detail::SmallList<Object, kInline> objects_;
    IdIndex<64> index_;
    detail::SmallList<MemberView, kInline> members_;
    NameSet names_;
    detail::SmallList<Pending, kInline> pending_;
    std::size_t used_ = 0;  // bytes of strings and elements the members hold
    bool haveClass_ = false;
    std::int32_t classId_ = 0;
    std::string_view libraryName_, className_;
};

// Builds a record of its own from the views.
class RecordBuilder final : public StreamVisitor {
  public:
    // Copies the views, so the record does not depend on the stream's bytes.
    void Class(std::string_view libraryName, std::string_view className) override {
        record.libraryName = libraryName;
        record.className = className;
    }
    void Members(std::span<const MemberView> members) override {
        record.members.reserve(members.size());
        for (const MemberView& m : members) Add(m);
    }

    ClassRecord record;

  private:
    void Add(const MemberView& m) {
        Value value;
        switch (m.type) {
            case MemberType::String:
                // A null member becomes a default-made value of its type; the arrays below do the
                // same.
                value = m.null ? String{} : String{std::string(m.text)};
                break;
            case MemberType::Boolean:
                value = m.boolean;
                break;
            case MemberType::Int32:
                value = m.int32;
                break;
            case MemberType::BooleanArray: {
                BooleanArray a;
                if (!m.null) a = m.Booleans();
                value = std::move(a);
                break;
            }
            case MemberType::Int32Array: {
                Int32Array a;
                if (!m.null) a = m.Int32s();
                value = std::move(a);
                break;
            }
        }
        record.members.push_back({std::string(m.name), std::move(value)});
    }
};

}  // namespace

// Does no range check: i must be below count, and elements must hold Int32s.
std::int32_t MemberView::Int32At(std::size_t i) const {
    return static_cast<std::int32_t>(wire::LoadU32(elements.data() + 4 * i));
}

// Made at their size and returned in place: one allocation each, nothing moved.
std::vector<bool> MemberView::Booleans() const {
    return std::vector<bool>(elements.begin(), elements.begin() + count);  // bytes of 0 or 1
}

std::vector<std::int32_t> MemberView::Int32s() const {
    std::vector<std::int32_t> out(count);
    if constexpr (std::endian::native == std::endian::little) {
        // With no elements either pointer may be null, which memcpy does not allow even for 0
        // bytes.
        if (count) std::memcpy(out.data(), elements.data(), 4 * count);  // the stream's order is the host's
    } else {
        for (std::size_t i = 0; i < count; ++i) out[i] = Int32At(i);
    }
    return out;
}

namespace {

// Returns the error, or an empty string on success. Only Failure is caught, so an exception from
// the visitor or a failed allocation reaches the caller.
std::string Walk(std::string_view bytes, const ClassLayout* layout, StreamVisitor& visitor) {
    try {
        Parser parser(bytes, layout);
        parser.Parse();
        parser.Tell(visitor);
    } catch (const Failure& failure) {
        return failure.message;
    }
    return {};
}

}  // namespace

std::string ReadStream(std::string_view bytes, StreamVisitor& visitor) {
    return Walk(bytes, nullptr, visitor);
}

// The class and member names may be views into the layout, which must then live as long as they
// are used.
std::string ReadStream(std::string_view bytes, const ClassLayout& layout, StreamVisitor& visitor) {
    return Walk(bytes, &layout, visitor);
}

ReadResult Read(std::string_view bytes) {
    ReadResult result;
    RecordBuilder builder;
    result.error = ReadStream(bytes, builder);
    // After an error the record keeps its default state and only the error is filled in.
    if (result.ok()) result.record = std::move(builder.record);
    return result;
}

}  // namespace engine::nrbf
