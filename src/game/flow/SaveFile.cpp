#include "game/flow/SaveFile.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <variant>

#include "engine/base/FileIO.h"
#include "engine/base/Log.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace game {

namespace nrbf = engine::nrbf;
using nlohmann::json;

namespace {

constexpr std::string_view kClassName = "SaveFile";

// A member of SaveFile; its alternative is the member's type, in the order of nrbf::Value.
using Field = std::variant<nrbf::String SaveFile::*, bool SaveFile::*, std::int32_t SaveFile::*,
                           nrbf::BooleanArray SaveFile::*, nrbf::Int32Array SaveFile::*>;

struct FieldInfo {
    const char* name;
    Field field;
    nrbf::MemberType Type() const { return static_cast<nrbf::MemberType>(field.index()); }
};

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

std::nullopt_t Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

// JSON text of one value; arrays on one line, as the reference tool prints them.
std::string JsonText(const std::string& v) {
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
    return v ? JsonText(*v) : "null";
}

bool FromJsonValue(const json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
bool FromJsonValue(const json& j, std::int32_t& out) {
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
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
    nrbf::ClassRecord record{std::string(libraryName), std::string(kClassName), {}};
    for (const FieldInfo& f : kFields) {
        std::visit(
            [&](auto member) {
                using T = std::decay_t<decltype(this->*member)>;
                record.members.push_back({f.name, nrbf::Value(std::in_place_type<T>, this->*member)});
            },
            f.field);
    }
    return nrbf::Write(record);
}

std::optional<SaveFile> SaveFile::Decode(std::string_view bytes, std::string* error) {
    nrbf::ReadResult result = nrbf::Read(bytes);
    if (!result.ok()) return Fail(error, std::move(result.error));
    const nrbf::ClassRecord& record = result.record;
    if (record.className != kClassName)
        return Fail(error, fmt::format("the file holds a \"{}\", not a {}", record.className, kClassName));
    SaveFile save;
    for (const FieldInfo& f : kFields) {
        const nrbf::Member* m = record.Find(f.name);
        if (!m) continue;
        if (nrbf::TypeOf(m->value) != f.Type())
            return Fail(error, fmt::format("member \"{}\" is {}, not {}", f.name,
                                           nrbf::ToString(nrbf::TypeOf(m->value)), nrbf::ToString(f.Type())));
        std::visit(
            [&](auto member) {
                using T = std::decay_t<decltype(save.*member)>;
                save.*member = std::get<T>(m->value);
            },
            f.field);
    }
    return save;
}

std::string SaveFile::ToJson() const {
    std::string text = "{\n";
    for (const FieldInfo& f : kFields) {
        if (&f != kFields) text += ",\n";
        text += fmt::format("  \"{}\": ", f.name);
        std::visit([&](auto member) { text += JsonText(this->*member); }, f.field);
    }
    return text + "\n}\n";
}

std::optional<SaveFile> SaveFile::FromJson(std::string_view text, std::string* error) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        return Fail(error, e.what());
    }
    if (!j.is_object()) return Fail(error, "the JSON is not an object");
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const FieldInfo& f : kFields) known = known || key == f.name;
        if (!known) return Fail(error, fmt::format("unknown member \"{}\"", key));
    }
    SaveFile save;
    for (const FieldInfo& f : kFields) {
        auto it = j.find(f.name);
        if (it == j.end()) return Fail(error, fmt::format("member \"{}\" is missing", f.name));
        bool ok = std::visit([&](auto member) { return FromJsonValue(*it, save.*member); }, f.field);
        if (!ok)
            return Fail(error, fmt::format("member \"{}\" must be {}", f.name, JsonExpectation(f.Type())));
    }
    return save;
}

bool SaveFile::WriteTo(const std::filesystem::path& path) const {
    return engine::WriteFileAtomic(path, Encode());
}

std::optional<SaveFile> SaveFile::ReadFrom(const std::filesystem::path& path) {
    return Load(path).save;
}

LoadedSave SaveFile::Load(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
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
    for (int n = 1;; ++n) {
        aside = path;
        aside += ".corrupt-" + std::to_string(n);
        if (fs::symlink_status(aside, ec).type() == fs::file_type::not_found || ec) break;
    }
    fs::rename(path, aside, ec);
    if (ec) {
        engine::Log::Error(
            "cannot decode save file {} ({}); could not move it to {}: {}; playing on without saving",
            path.string(), error, aside.string(), ec.message());
        return {std::nullopt, true};
    }
    engine::Log::Error("cannot decode save file {} ({}); moved it to {}", path.string(), error,
                       aside.string());
    return {};
}

}  // namespace game
