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

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // Eight ASCII bytes at a time: names and versions are nearly always ASCII.
        while (s.size() - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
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
        if ((c & 0xE0) == 0xC0) {
            more = 1, cp = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, cp = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, cp = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (s.size() - i <= more) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

constexpr std::size_t kInline = 32;

// A string or array object of the stream, or the class record (isClass).
struct Object {
    std::int32_t id = 0;
    bool isClass = false;
    MemberType type = MemberType::String;
    std::string_view text;      // String
    std::string_view elements;  // arrays
    std::size_t count = 0;
};

// Object ids to their place in a list: a table for the small ids the formatter hands out, then a
// scan while few, a hash map past kInline.
class IdIndex {
  public:
    // The place of `id`, or -1.
    template <typename List>
    long Find(const List& list, std::int32_t id) const {
        if (id >= 0 && id < kSmallIds) return static_cast<long>(small_[static_cast<std::size_t>(id)]) - 1;
        if (!map_.empty()) {
            auto found = map_.find(id);
            return found == map_.end() ? -1 : static_cast<long>(found->second);
        }
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].id == id) return static_cast<long>(i);
        return -1;
    }
    // Call after appending the entry at `place`.
    template <typename List>
    void Added(const List& list, std::size_t place) {
        const std::int32_t id = list[place].id;
        if (id >= 0 && id < kSmallIds) {
            small_[static_cast<std::size_t>(id)] = static_cast<std::uint32_t>(place + 1);
            return;
        }
        if (map_.empty() && list.size() <= kInline) return;
        if (map_.empty())
            for (std::size_t i = 0; i < list.size(); ++i) map_.emplace(list[i].id, i);
        else
            map_.emplace(list[place].id, place);
    }

  private:
    static constexpr std::int32_t kSmallIds = 64;
    std::array<std::uint32_t, kSmallIds> small_{};       // place + 1; 0: none
    std::unordered_map<std::int32_t, std::size_t> map_;  // ids past the table, once the list is long
};

struct Library {
    std::int32_t id = 0;
    std::string_view name;
};

struct Pending {
    std::size_t member = 0;
    std::int32_t id = 0;
    std::size_t at = 0;
};

class Parser {
  public:
    explicit Parser(std::string_view bytes) : bytes_(bytes) {}

    void Parse() {
        if (U8("the header") != wire::kHeader) Fail(0, "not a .NET binary-format stream (no header record)");
        std::int32_t rootId = I32("the header");
        I32("the header");  // header id: used by remoting only
        std::int32_t major = I32("the header");
        std::int32_t minor = I32("the header");
        if (major != wire::kMajorVersion || minor != wire::kMinorVersion)
            Fail(0, "format version {}.{} is not 1.0", major, minor);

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
        if (rootId != classId_) Fail(1, "the root object is {}, not the class record ({})", rootId, classId_);
        Resolve();
    }

    void Tell(StreamVisitor& visitor) const {
        visitor.Class(libraryName_, className_);
        for (const MemberView& m : members_) visitor.Member(m);
    }

  private:
    template <typename... Args>
    [[noreturn]] void Fail(std::size_t at, fmt::format_string<Args...> f, Args&&... args) {
        throw Failure{fmt::format("offset {}: {}", at, fmt::format(f, std::forward<Args>(args)...))};
    }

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
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= std::uint32_t{static_cast<std::uint8_t>(bytes_[pos_++])} << (8 * i);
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
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            std::uint8_t b = U8(what);
            if (group == 4 && b > 0x07) Fail(at, "the length of {} is out of range", what);
            length |= std::uint32_t{b & 0x7Fu} << (7 * group);
            if (!(b & 0x80)) break;
        }
        if (length > Left()) Fail(at, "{} is {} bytes long but {} bytes are left", what, length, Left());
        std::string_view text = bytes_.substr(pos_, length);
        if (!IsValidUtf8(text)) Fail(pos_, "{} is not valid UTF-8", what);
        pos_ += length;
        return text;
    }

    void Register(std::size_t at, const Object& object) {
        if (index_.Find(objects_, object.id) >= 0) Fail(at, "object id {} is used twice", object.id);
        objects_.push_back(object);
        index_.Added(objects_, objects_.size() - 1);
    }

    void ReadLibrary(std::size_t at) {
        std::int32_t id = ObjectId("a library id");
        std::string_view name = LengthPrefixed("a library name");
        if (libraryIndex_.Find(libraries_, id) >= 0) Fail(at, "library id {} is used twice", id);
        libraries_.push_back({id, name});
        libraryIndex_.Added(libraries_, libraries_.size() - 1);
    }

    std::string_view ReadStringObject(std::size_t at) {
        std::int32_t id = ObjectId("a string id");
        Object o;
        o.id = id;
        o.type = MemberType::String;
        o.text = LengthPrefixed("a string");
        Register(at, o);
        return o.text;
    }

    void ReadArray(std::size_t at) {
        std::int32_t id = ObjectId("an array id");
        std::size_t lengthAt = pos_;
        std::int32_t length = I32("an array length");
        if (length < 0) Fail(lengthAt, "array {} has length {}", id, length);
        auto n = static_cast<std::size_t>(length);
        std::size_t typeAt = pos_;
        std::uint8_t element = U8("an array element type");
        Object o;
        o.id = id;
        o.count = n;
        if (element == wire::kBoolean) {
            if (n > Left()) Fail(lengthAt, "array {} holds {} Booleans but {} bytes are left", id, n, Left());
            o.type = MemberType::BooleanArray;
            o.elements = bytes_.substr(pos_, n);
            for (std::size_t i = 0; i < n; ++i) {
                auto b = static_cast<std::uint8_t>(o.elements[i]);
                if (b > 1) Fail(pos_ + i, "element {} of Boolean array {} is {}, not 0 or 1", i, id, b);
            }
            pos_ += n;
        } else if (element == wire::kInt32) {
            if (n > Left() / 4)
                Fail(lengthAt, "array {} holds {} Int32s but {} bytes are left", id, n, Left());
            o.type = MemberType::Int32Array;
            o.elements = bytes_.substr(pos_, 4 * n);
            pos_ += 4 * n;
        } else {
            Fail(typeAt, "array {} has element type {}; only Boolean and Int32 are supported", id, element);
        }
        Register(at, o);
    }

    // `at`: where the member's kind byte is.
    MemberType TypeOfMember(std::size_t at, std::string_view name, std::uint8_t binaryType) {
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

    void CheckUniqueName(std::size_t at, std::string_view name) {
        const std::size_t n = members_.size();  // the new member is not in yet
        if (!names_.empty() || n >= kInline) {
            if (names_.empty())
                for (const MemberView& m : members_) names_.insert(m.name);
            if (!names_.insert(name).second) Fail(at, "member \"{}\" appears twice", name);
            return;
        }
        // Names of one length mostly differ at the end ("...Unlocked", "...Claimed").
        for (const MemberView& m : members_)
            if (m.name.size() == name.size() && (name.empty() || m.name.back() == name.back()) &&
                m.name == name)
                Fail(at, "member \"{}\" appears twice", name);
    }

    void ReadClass(std::size_t at) {
        haveClass_ = true;
        classId_ = ObjectId("the class id");
        className_ = LengthPrefixed("the class name");
        std::size_t countAt = pos_;
        std::int32_t count = I32("the member count");
        // Each member takes at least a name length and a kind byte.
        if (count < 0) Fail(countAt, "member count {} is negative", count);
        if (static_cast<std::size_t>(count) > Left() / 2)
            Fail(countAt, "member count {} does not fit in the {} bytes left", count, Left());
        auto n = static_cast<std::size_t>(count);
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t nameAt = pos_;
            MemberView m;
            m.name = LengthPrefixed("a member name");
            CheckUniqueName(nameAt, m.name);
            members_.push_back(m);
        }
        const std::size_t kindsAt = pos_;
        Need(n, "the member types");
        pos_ += n;
        for (std::size_t i = 0; i < n; ++i)
            members_[i].type =
                TypeOfMember(kindsAt + i, members_[i].name, static_cast<std::uint8_t>(bytes_[kindsAt + i]));

        std::size_t libraryAt = pos_;
        std::int32_t libraryId = I32("the class's library id");
        const long library = libraryIndex_.Find(libraries_, libraryId);
        if (library < 0)
            Fail(libraryAt, "class \"{}\" names library {}, which comes nowhere before it", className_,
                 libraryId);
        libraryName_ = libraries_[static_cast<std::size_t>(library)].name;
        Object self;
        self.id = classId_;
        self.isClass = true;
        Register(at, self);

        for (std::size_t i = 0; i < n; ++i) ReadMemberValue(i, members_[i]);
    }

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
            m.text = ReadStringObject(at);
            used_ += m.text.size();
            return;
        }
        Fail(at, "member \"{}\" ({}) holds record type {}, not a reference or null", m.name, ToString(m.type),
             record);
    }

    void Resolve() {
        const std::size_t budget = ValueBudget(bytes_.size());
        for (const Pending& p : pending_) {
            MemberView& m = members_[p.member];
            long place = index_.Find(objects_, p.id);
            if (place < 0)
                Fail(p.at, "member \"{}\" refers to object {}, which is not in the data", m.name, p.id);
            const Object& o = objects_[static_cast<std::size_t>(place)];
            if (o.isClass) Fail(p.at, "member \"{}\" refers to the class record itself", m.name);
            if (o.type != m.type)
                Fail(p.at, "member \"{}\" ({}) refers to object {} ({})", m.name, ToString(m.type), p.id,
                     ToString(o.type));
            m.text = o.text;
            m.elements = o.elements;
            m.count = o.count;
            used_ += o.type == MemberType::String ? o.text.size() : o.elements.size();
            if (used_ > budget)
                Fail(
                    p.at,
                    "member \"{}\" refers to object {} once too often: the members would hold over {} bytes, "
                    "more than a {}-byte stream may",
                    m.name, p.id, budget, bytes_.size());
        }
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    detail::SmallList<Library, kInline> libraries_;
    IdIndex libraryIndex_;
    detail::SmallList<Object, kInline> objects_;
    IdIndex index_;
    detail::SmallList<MemberView, kInline> members_;
    std::unordered_set<std::string_view> names_;  // past kInline members only
    detail::SmallList<Pending, kInline> pending_;
    std::size_t used_ = 0;  // bytes of strings and elements the members hold
    bool haveClass_ = false;
    std::int32_t classId_ = 0;
    std::string_view libraryName_, className_;
};

// Builds a record of its own from the views.
class RecordBuilder final : public StreamVisitor {
  public:
    void Class(std::string_view libraryName, std::string_view className) override {
        record.libraryName = libraryName;
        record.className = className;
    }
    void Member(const MemberView& m) override {
        Value value;
        switch (m.type) {
            case MemberType::String:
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
                if (!m.null) m.CopyTo(a.emplace());
                value = std::move(a);
                break;
            }
            case MemberType::Int32Array: {
                Int32Array a;
                if (!m.null) m.CopyTo(a.emplace());
                value = std::move(a);
                break;
            }
        }
        record.members.push_back({std::string(m.name), std::move(value)});
    }

    ClassRecord record;
};

}  // namespace

std::int32_t MemberView::Int32At(std::size_t i) const {
    std::uint32_t u = 0;
    for (std::size_t k = 0; k < 4; ++k)
        u |= std::uint32_t{static_cast<std::uint8_t>(elements[4 * i + k])} << (8 * k);
    return static_cast<std::int32_t>(u);
}

void MemberView::CopyTo(std::vector<bool>& out) const {
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = elements[i] != 0;
}

void MemberView::CopyTo(std::vector<std::int32_t>& out) const {
    out.resize(count);
    if constexpr (std::endian::native == std::endian::little) {
        if (count) std::memcpy(out.data(), elements.data(), 4 * count);  // the stream's order is the host's
    } else {
        for (std::size_t i = 0; i < count; ++i) out[i] = Int32At(i);
    }
}

std::string ReadStream(std::string_view bytes, StreamVisitor& visitor) {
    try {
        Parser parser(bytes);
        parser.Parse();
        parser.Tell(visitor);
    } catch (const Failure& failure) {
        return failure.message;
    }
    return {};
}

ReadResult Read(std::string_view bytes) {
    ReadResult result;
    RecordBuilder builder;
    result.error = ReadStream(bytes, builder);
    if (result.ok()) result.record = std::move(builder.record);
    return result;
}

}  // namespace engine::nrbf
