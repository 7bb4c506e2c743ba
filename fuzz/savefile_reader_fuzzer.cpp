// Feeds arbitrary bytes to the save-file reader. It must refuse them cleanly or accept them,
// whatever it accepts must write back and read again to the same record, and what it builds
// must stay within the budget the stream's size allows (members sharing one object must not
// multiply it). Reading against a layout of expected members (the save file's, and the record's
// own, which the stream's member list then nearly always matches byte for byte) must give the
// same error or the same members as reading without one. Seeds: fuzz/seeds/savefile_reader and
// the reference files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/ClassLayout.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace {

namespace nrbf = engine::nrbf;

std::size_t ValueBytes(const nrbf::ClassRecord& record) {
    std::size_t bytes = 0;
    for (const nrbf::Member& m : record.members) {
        if (const auto* s = std::get_if<nrbf::String>(&m.value); s && *s) bytes += (*s)->size();
        if (const auto* b = std::get_if<nrbf::BooleanArray>(&m.value); b && *b) bytes += (*b)->size();
        if (const auto* i = std::get_if<nrbf::Int32Array>(&m.value); i && *i) bytes += 4 * (*i)->size();
    }
    return bytes;
}

// What the visitor is told, field by field.
class Transcript final : public nrbf::StreamVisitor {
  public:
    void Class(std::string_view library, std::string_view name) override {
        text.append(library).append("/").append(name).append("\n");
    }
    void Members(std::span<const nrbf::MemberView> members) override {
        for (const nrbf::MemberView& m : members) {
            text.append(m.name).append(" ").append(nrbf::ToString(m.type));
            text.append(m.null ? " n" : " v").append(m.boolean ? "1" : "0").append(std::to_string(m.int32));
            text.append(" ").append(m.text).append(" ").append(std::to_string(m.count)).append(m.elements);
            text.append("\n");
            names.push_back(m.name);
            fields.push_back(m.field);
        }
    }
    std::string text;
    std::vector<std::string_view> names;
    std::vector<std::size_t> fields;
};

constexpr nrbf::FieldSpec kSaveFields[] = {
    {"versionOnSave", nrbf::MemberType::String},
    {"lastFunnelNo", nrbf::MemberType::Int32},
    {"highestLevel", nrbf::MemberType::Int32},
    {"totalLevelsCompleted", nrbf::MemberType::Int32},
    {"levelSectionsCompleted", nrbf::MemberType::Int32},
    {"alienSkinsUnlocked", nrbf::MemberType::BooleanArray},
    {"alienSkinsClaimed", nrbf::MemberType::BooleanArray},
    {"gunSkinsUnlocked", nrbf::MemberType::BooleanArray},
    {"gunSkinsClaimed", nrbf::MemberType::BooleanArray},
    {"scannerSkinsUnlocked", nrbf::MemberType::BooleanArray},
    {"scannerSkinsClaimed", nrbf::MemberType::BooleanArray},
    {"nextReward", nrbf::MemberType::Int32Array},
    {"progressToNextReward", nrbf::MemberType::Int32Array},
    {"chosenSkins", nrbf::MemberType::Int32Array},
    {"collectedCrystals", nrbf::MemberType::Int32Array},
    {"alreadyRated", nrbf::MemberType::Boolean},
};

// Reading against `layout` tells the same as reading without it, each member mapped by name.
void SameWithLayout(std::string_view bytes, const nrbf::ClassLayout& layout, const std::string& error,
                    const Transcript& plain) {
    Transcript matched;
    if (nrbf::ReadStream(bytes, layout, matched) != error || matched.text != plain.text) __builtin_trap();
    for (std::size_t i = 0; i < matched.fields.size(); ++i)
        if (matched.fields[i] != layout.Find(matched.names[i])) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const nrbf::ClassLayout saveLayout("SaveFile", kSaveFields);
    Transcript plain;
    const std::string error = nrbf::ReadStream(bytes, plain);
    SameWithLayout(bytes, saveLayout, error, plain);

    nrbf::ReadResult first = nrbf::Read(bytes);
    if (first.ok() != error.empty()) __builtin_trap();
    if (!first.ok()) return 0;
    if (ValueBytes(first.record) > nrbf::ValueBudget(size)) __builtin_trap();
    std::vector<nrbf::FieldSpec> own;
    for (const nrbf::Member& m : first.record.members) own.push_back({m.name, nrbf::TypeOf(m.value)});
    SameWithLayout(bytes, nrbf::ClassLayout(first.record.className, own), error, plain);

    nrbf::ReadResult again = nrbf::Read(nrbf::Write(first.record));
    if (!again.ok() || !(again.record == first.record)) __builtin_trap();
    return 0;
}
