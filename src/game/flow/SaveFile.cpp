/*
 * Converts saved progress between a SaveFile, a binary NRBF stream and JSON text, and keeps the
 * binary form on disk. The table kFields drives each direction: Encode and ToJson walk it, Decode
 * hands it to the stream reader as a layout and stores what comes back through SaveFileFiller, and
 * FromJson demands exactly its names. Load wraps Decode with the file handling and also tells the
 * caller whether a file it could not use is still in place, in which case saving would overwrite
 * it.
 */
#include "game/flow/SaveFile.h"

#include <fmt/format.h>

#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <variant>

#include "engine/base/FileIO.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/nrbf/ClassLayout.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace game {

namespace nrbf = engine::nrbf;
using nlohmann::json;

namespace {

// Encode writes this name and Decode insists on it, so after a change here existing saves no
// longer decode and Load moves them aside.
constexpr std::string_view kClassName = "SaveFile";

// A member of SaveFile; its alternative is the member's type, in the order of nrbf::Value.
using Field = std::variant<nrbf::String SaveFile::*, bool SaveFile::*, std::int32_t SaveFile::*,
                           nrbf::BooleanArray SaveFile::*, nrbf::Int32Array SaveFile::*>;

struct FieldInfo {
    std::string_view name;
    Field field;
    // The variant index doubles as the enum value, so the order of Field's alternatives must match
    // MemberType: alreadyRated holds the bool alternative, index 1, and that has to be Boolean.
    nrbf::MemberType Type() const { return static_cast<nrbf::MemberType>(field.index()); }
};

// A row's position is its identity while decoding: Layout passes the rows on in this order and the
// filler uses a member's index to find its row again. A field without a row is neither written nor
// read, and a new row makes FromJson refuse JSON that lacks it.
const FieldInfo kFields[] = {
    {"versionOnSave", &SaveFile::versionOnSave},
    {"lastFunnelNo", &SaveFile::lastFunnelNo},
    {"highestLevel", &SaveFile::highestLevel},
    {"totalLevelsCompleted", &SaveFile::totalLevelsCompleted},
    {"levelSectionsCompleted", &SaveFile::levelSectionsCompleted},
    {"alienSkinsUnlocked", &SaveFile::alienSkinsUnlocked},
    {"alienSkinsClaimed", &SaveFile::alienSkinsClaimed},
    {"gunSkinsUnlocked", &SaveFile::gunSkinsUnlocked},
    {"gunSkinsClaimed", &SaveFile::gunSkinsClaimed},
    {"scannerSkinsUnlocked", &SaveFile::scannerSkinsUnlocked},
    {"scannerSkinsClaimed", &SaveFile::scannerSkinsClaimed},
    {"nextReward", &SaveFile::nextReward},
    {"progressToNextReward", &SaveFile::progressToNextReward},
    {"chosenSkins", &SaveFile::chosenSkins},
    {"collectedCrystals", &SaveFile::collectedCrystals},
    {"alreadyRated", &SaveFile::alreadyRated},
};

// kFields as the reader matches them, built once.
const nrbf::ClassLayout& Layout() {
    static const auto specs = [] {
        std::array<nrbf::FieldSpec, std::size(kFields)> out;
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = {kFields[i].name, kFields[i].Type()};
        return out;
    }();
    static const nrbf::ClassLayout layout(kClassName, specs);
    return layout;
}

// Returns nullopt so that a caller can fail in one return statement; a null error pointer drops
// the message.
std::nullopt_t Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

// JSON text of one value; arrays on one line, as the reference tool prints them.
std::string JsonText(const std::string& v) {
    // With the replace handler, bytes that are not valid UTF-8 come out as the replacement
    // character; the default handler would throw. Such a string does not survive a round trip
    // through JSON.
    return json(v).dump(-1, ' ', false, json::error_handler_t::replace);
}
std::string JsonText(bool v) {
    return v ? "true" : "false";
}
std::string JsonText(std::int32_t v) {
    return std::to_string(v);
}
template <typename T>
std::string JsonText(const std::vector<T>& v) {
    std::string text = "[";
    for (std::size_t i = 0; i < v.size(); ++i) text += (i ? ", " : "") + JsonText(static_cast<T>(v[i]));
    return text + "]";
}
template <typename T>
std::string JsonText(const std::optional<T>& v) {
    // An absent value prints as null and an empty array as [], so the two stay distinct when
    // FromJsonValue reads them back.
    return v ? JsonText(*v) : "null";
}

bool FromJsonValue(const json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
bool FromJsonValue(const json& j, std::int32_t& out) {
    // Unsigned values go first because one above the int64 range would wrap if read as int64.
    // 2147483647 is accepted, 2147483648 is not.
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    // Numbers held as floating point are refused even when whole, such as 3.0.
    if (!j.is_number_integer()) return false;
    auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}
bool FromJsonValue(const json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
template <typename T>
bool FromJsonValue(const json& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    out.assign(j.size(), T{});
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Each element is parsed into a local because an element of vector<bool> cannot bind to
        // bool&. On a bad element out stays partly filled, and FromJson discards the save it
        // belongs to.
        T v{};
        if (!FromJsonValue(j[i], v)) return false;
        out[i] = v;
    }
    return true;
}
template <typename T>
bool FromJsonValue(const json& j, std::optional<T>& out) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    T v{};
    if (!FromJsonValue(j, v)) return false;
    out = std::move(v);
    return true;
}

const char* JsonExpectation(nrbf::MemberType type) {
    switch (type) {
        case nrbf::MemberType::String:
            return "a string or null";
        case nrbf::MemberType::Boolean:
            return "true or false";
        case nrbf::MemberType::Int32:
            return "a 32-bit integer";
        case nrbf::MemberType::BooleanArray:
            return "an array of true/false or null";
        case nrbf::MemberType::Int32Array:
            return "an array of 32-bit integers or null";
    }
    return "?";
}

}  // namespace

std::string SaveFile::Encode() const {
    std::array<nrbf::MemberRef, std::size(kFields)> members;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const FieldInfo& f = kFields[i];
        members[i].name = f.name;
        std::visit(
            [&](auto member) {
                using T = std::decay_t<decltype(this->*member)>;
                // Scalars are passed by value, strings and arrays by address to spare a copy; this
                // object must therefore stay unchanged until Write returns.
                if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t>)
                    members[i].value = this->*member;
                else
                    members[i].value = &(this->*member);
            },
            f.field);
    }
    return nrbf::Write(libraryName, kClassName, members);
}

namespace {

// Fills a SaveFile straight from the stream's views: the record's strings and arrays are the only
// allocations.
class SaveFileFiller final : public nrbf::StreamVisitor {
  public:
    explicit SaveFileFiller(SaveFile& save) : save_(save) {}

    void Class(std::string_view, std::string_view className) override { className_ = className; }

    // Stops at the first member of the wrong type. Earlier members are already stored by then, so
    // Decode drops the whole save when error_ is set.
    void Members(std::span<const nrbf::MemberView> members) override {
        for (const nrbf::MemberView& m : members)
            if (!Take(m)) return;
    }

    std::string_view className() const { return className_; }
    std::string& error() { return error_; }

  private:
    // False, with the error set, when the member has another type than ours.
    bool Take(const nrbf::MemberView& m) {
        if (m.field >= std::size(kFields)) return true;  // a member of another version
        const FieldInfo* f = &kFields[m.field];
        if (m.type != f->Type()) {
            error_ = fmt::format("member \"{}\" is {}, not {}", f->name, nrbf::ToString(m.type),
                                 nrbf::ToString(f->Type()));
            return false;
        }
        // The type check above guarantees that the overload chosen by the field's C++ type reads
        // the part of the view that matches it.
        std::visit([&](auto member) { Take(m, save_.*member); }, f->field);
        return true;
    }

    // Null empties the optional, while a string of length zero is stored as a present value.
    static void Take(const nrbf::MemberView& m, std::optional<std::string>& out) {
        if (m.null)
            out.reset();
        else
            out.emplace(m.text);
    }
    static void Take(const nrbf::MemberView& m, bool& out) { out = m.boolean; }
    static void Take(const nrbf::MemberView& m, std::int32_t& out) { out = m.int32; }
    static void Take(const nrbf::MemberView& m, nrbf::BooleanArray& out) {
        if (m.null)
            out.reset();
        else
            out = m.Booleans();
    }
    static void Take(const nrbf::MemberView& m, nrbf::Int32Array& out) {
        if (m.null)
            out.reset();
        else
            out = m.Int32s();
    }

    SaveFile& save_;
    std::string_view className_;
    std::string error_;
};

}  // namespace

std::optional<SaveFile> SaveFile::Decode(std::string_view bytes, std::string* error) {
    // Every path returns `save`, so it is built in the caller's place rather than moved there.
    std::optional<SaveFile> save(std::in_place);
    SaveFileFiller filler(*save);
    std::string failure = nrbf::ReadStream(bytes, Layout(), filler);
    // Checked before the filler's own error, so a stream of another class is reported as such even
    // if its members clash too.
    if (failure.empty() && filler.className() != kClassName)
        failure = fmt::format("the file holds a \"{}\", not a {}", filler.className(), kClassName);
    if (failure.empty()) failure = std::move(filler.error());
    if (!failure.empty()) {
        Fail(error, std::move(failure));
        save.reset();
    }
    return save;
}

std::string SaveFile::ToJson() const {
    std::string text = "{\n";
    for (const FieldInfo& f : kFields) {
        // Comparing addresses finds the first row, so the separator goes before each later row and
        // none trails the last.
        if (&f != kFields) text += ",\n";
        text += fmt::format("  \"{}\": ", f.name);
        std::visit([&](auto member) { text += JsonText(this->*member); }, f.field);
    }
    return text + "\n}\n";
}

std::optional<SaveFile> SaveFile::FromJson(std::string_view text, std::string* error) {
    std::string problem;
    std::optional<json> parsed = engine::ParseJson(text, problem);
    if (!parsed) return Fail(error, std::move(problem));
    const json& j = *parsed;
    if (!j.is_object()) return Fail(error, "the JSON is not an object");
    // Unknown names are looked for before missing ones, so a misspelt key is reported as it was
    // typed and not as the absence of the right one.
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const FieldInfo& f : kFields) known = known || key == f.name;
        if (!known) return Fail(error, fmt::format("unknown member \"{}\"", key));
    }
    SaveFile save;
    for (const FieldInfo& f : kFields) {
        auto it = j.find(f.name);
        if (it == j.end()) return Fail(error, fmt::format("member \"{}\" is missing", f.name));
        // The field's type picks the overload: null passes for the optional strings and arrays but
        // fails for bool and int32 fields.
        bool ok = std::visit([&](auto member) { return FromJsonValue(*it, save.*member); }, f.field);
        if (!ok)
            return Fail(error, fmt::format("member \"{}\" must be {}", f.name, JsonExpectation(f.Type())));
    }
    return save;
}

bool SaveFile::WriteTo(const std::filesystem::path& path) const {
    return engine::WriteFileAtomic(path, Encode());
}

// Shares Load's side effects, including the renaming of an undecodable file, but drops the flag
// that says not to save; a caller that will write to this path needs Load.
std::optional<SaveFile> SaveFile::ReadFrom(const std::filesystem::path& path) {
    return Load(path).save;
}

// The flag in the result is true when a file that could not be used still sits at path, so the
// caller must not save over it. A missing file gives no save and a false flag, so a new game can
// be saved normally.
LoadedSave SaveFile::Load(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    engine::RemoveStaleTemporaries(path);  // left by a run killed mid-write
    engine::FileContents file = engine::TryReadFile(path, maxFileBytes);
    std::string error;
    switch (file.status) {
        case engine::ReadStatus::Missing:
            return {};
        case engine::ReadStatus::Unreadable:
            engine::Log::Error(
                "cannot read save file {}: {}; playing on without saving, so it stays as it is",
                path.string(), file.reason);
            return {std::nullopt, true};
        // A refused file takes the same way out as one that fails to decode, with the reader's
        // reason as the error text.
        case engine::ReadStatus::Refused:
            error = std::move(file.reason);
            break;
        case engine::ReadStatus::Ok:
            if (std::optional<SaveFile> save = Decode(file.bytes, &error)) return {std::move(save), false};
            break;
    }

    // Keep the file for inspection; the next save would otherwise replace it.
    std::error_code ec;
    fs::path aside;
    // Takes the first free number: with .corrupt-1 and .corrupt-2 present it picks .corrupt-3,
    // since a rename may replace an existing file. symlink_status also counts a dangling link as
    // taken, and a status error ends the search, leaving the rename to decide.
    for (int n = 1;; ++n) {
        aside = path;
        aside += ".corrupt-" + std::to_string(n);
        if (fs::symlink_status(aside, ec).type() == fs::file_type::not_found || ec) break;
    }
    fs::rename(path, aside, ec);
    // A successful rename clears ec, so an error left by the search does not count here.
    if (ec) {
        engine::Log::Error(
            "cannot decode save file {} ({}); could not move it to {}: {}; playing on without saving",
            path.string(), error, aside.string(), ec.message());
        return {std::nullopt, true};
    }
    engine::Log::Error("cannot decode save file {} ({}); moved it to {}", path.string(), error,
                       aside.string());
    // The path is free again, so the flag stays false and the next save starts a new file.
    return {};
}

}  // namespace game
