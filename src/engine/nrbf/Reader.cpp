#include "engine/nrbf/Reader.h"

#include <fmt/format.h>

#include <map>
#include <optional>
#include <set>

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

Value NullOf(MemberType type) {
    switch (type) {
        case MemberType::String:
            return String{};
        case MemberType::Boolean:
            return false;
        case MemberType::Int32:
            return std::int32_t{0};
        case MemberType::BooleanArray:
            return BooleanArray{};
        case MemberType::Int32Array:
            return Int32Array{};
    }
    return String{};
}

class Parser {
  public:
    explicit Parser(std::string_view bytes) : bytes_(bytes) {}

    ClassRecord Parse() {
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
                    if (record_) Fail(at, "a second class record; the data must hold one object");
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
        if (!record_) Fail(pos_, "no class record");
        if (rootId != classId_) Fail(1, "the root object is {}, not the class record ({})", rootId, classId_);
        Resolve();
        return std::move(*record_);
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
    std::string LengthPrefixed(const char* what) {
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
        return std::string(text);
    }

    void Register(std::size_t at, std::int32_t id, std::optional<Value> object) {
        if (!objects_.emplace(id, std::move(object)).second) Fail(at, "object id {} is used twice", id);
    }

    void ReadLibrary(std::size_t at) {
        std::int32_t id = ObjectId("a library id");
        std::string name = LengthPrefixed("a library name");
        if (!libraries_.emplace(id, std::move(name)).second) Fail(at, "library id {} is used twice", id);
    }

    std::string ReadStringObject(std::size_t at) {
        std::int32_t id = ObjectId("a string id");
        std::string text = LengthPrefixed("a string");
        Register(at, id, String{text});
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
        Value array;
        if (element == wire::kBoolean) {
            if (n > Left()) Fail(lengthAt, "array {} holds {} Booleans but {} bytes are left", id, n, Left());
            std::vector<bool> values(n);
            for (std::size_t i = 0; i < n; ++i) {
                std::uint8_t b = U8("an array element");
                if (b > 1) Fail(pos_ - 1, "element {} of Boolean array {} is {}, not 0 or 1", i, id, b);
                values[i] = b == 1;
            }
            array = BooleanArray{std::move(values)};
        } else if (element == wire::kInt32) {
            if (n > Left() / 4)
                Fail(lengthAt, "array {} holds {} Int32s but {} bytes are left", id, n, Left());
            std::vector<std::int32_t> values(n);
            for (std::size_t i = 0; i < n; ++i) values[i] = I32("an array element");
            array = Int32Array{std::move(values)};
        } else {
            Fail(typeAt, "array {} has element type {}; only Boolean and Int32 are supported", id, element);
        }
        Register(at, id, std::move(array));
    }

    // `at`: where the member's kind byte is.
    MemberType TypeOfMember(std::size_t at, const std::string& name, std::uint8_t binaryType) {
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
        ClassRecord record;
        classId_ = ObjectId("the class id");
        record.className = LengthPrefixed("the class name");
        std::size_t countAt = pos_;
        std::int32_t count = I32("the member count");
        // Each member takes at least a name length and a kind byte.
        if (count < 0) Fail(countAt, "member count {} is negative", count);
        if (static_cast<std::size_t>(count) > Left() / 2)
            Fail(countAt, "member count {} does not fit in the {} bytes left", count, Left());
        auto n = static_cast<std::size_t>(count);
        record.members.resize(n);
        std::set<std::string> names;
        for (Member& m : record.members) {
            std::size_t nameAt = pos_;
            m.name = LengthPrefixed("a member name");
            if (!names.insert(m.name).second) Fail(nameAt, "member \"{}\" appears twice", m.name);
        }
        const std::size_t kindsAt = pos_;
        std::vector<std::uint8_t> kinds(n);
        for (std::uint8_t& k : kinds) k = U8("the member types");
        for (std::size_t i = 0; i < n; ++i)
            record.members[i].value = NullOf(TypeOfMember(kindsAt + i, record.members[i].name, kinds[i]));

        std::size_t libraryAt = pos_;
        std::int32_t libraryId = I32("the class's library id");
        auto library = libraries_.find(libraryId);
        if (library == libraries_.end())
            Fail(libraryAt, "class \"{}\" names library {}, which comes nowhere before it", record.className,
                 libraryId);
        record.libraryName = library->second;
        Register(at, classId_, std::nullopt);

        for (std::size_t i = 0; i < n; ++i) ReadMemberValue(i, record.members[i]);
        record_ = std::move(record);
    }

    void ReadMemberValue(std::size_t index, Member& m) {
        MemberType type = TypeOf(m.value);
        if (type == MemberType::Boolean) {
            std::size_t at = pos_;
            std::uint8_t b = U8("a Boolean member");
            if (b > 1) Fail(at, "member \"{}\" (Boolean) is {}, not 0 or 1", m.name, b);
            m.value = b == 1;
            return;
        }
        if (type == MemberType::Int32) {
            m.value = I32("an Int32 member");
            return;
        }
        std::size_t at = pos_;
        std::uint8_t record = U8("a member value");
        if (record == wire::kObjectNull) return;
        if (record == wire::kMemberReference) {
            std::int32_t id = I32("a member reference");
            if (id <= 0) Fail(at, "member \"{}\" refers to object {}; references are positive", m.name, id);
            pending_.push_back({index, id, at});
            return;
        }
        if (record == wire::kObjectString && type == MemberType::String) {
            m.value = String{ReadStringObject(at)};
            return;
        }
        Fail(at, "member \"{}\" ({}) holds record type {}, not a reference or null", m.name, ToString(type),
             record);
    }

    void Resolve() {
        for (const Pending& p : pending_) {
            Member& m = record_->members[p.member];
            auto object = objects_.find(p.id);
            if (object == objects_.end())
                Fail(p.at, "member \"{}\" refers to object {}, which is not in the data", m.name, p.id);
            if (!object->second) Fail(p.at, "member \"{}\" refers to the class record itself", m.name);
            if (TypeOf(*object->second) != TypeOf(m.value))
                Fail(p.at, "member \"{}\" ({}) refers to object {} ({})", m.name, ToString(TypeOf(m.value)),
                     p.id, ToString(TypeOf(*object->second)));
            m.value = *object->second;
        }
    }

    struct Pending {
        std::size_t member;
        std::int32_t id;
        std::size_t at;
    };

    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::map<std::int32_t, std::string> libraries_;
    std::map<std::int32_t, std::optional<Value>> objects_;  // nullopt: the class record
    std::vector<Pending> pending_;
    std::optional<ClassRecord> record_;
    std::int32_t classId_ = 0;
};

}  // namespace

ReadResult Read(std::string_view bytes) {
    ReadResult result;
    try {
        result.record = Parser(bytes).Parse();
    } catch (const Failure& failure) {
        result.error = failure.message;
    }
    return result;
}

}  // namespace engine::nrbf
