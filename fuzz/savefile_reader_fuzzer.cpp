// Feeds arbitrary bytes to the save-file reader. It must refuse them cleanly or accept them,
// whatever it accepts must write back and read again to the same record, and what it builds
// must stay within the budget the stream's size allows (members sharing one object must not
// multiply it). Seeds: fuzz/seeds/savefile_reader and the reference files.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace {

std::size_t ValueBytes(const engine::nrbf::ClassRecord& record) {
    namespace nrbf = engine::nrbf;
    std::size_t bytes = 0;
    for (const nrbf::Member& m : record.members) {
        if (const auto* s = std::get_if<nrbf::String>(&m.value); s && *s) bytes += (*s)->size();
        if (const auto* b = std::get_if<nrbf::BooleanArray>(&m.value); b && *b) bytes += (*b)->size();
        if (const auto* i = std::get_if<nrbf::Int32Array>(&m.value); i && *i) bytes += 4 * (*i)->size();
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace nrbf = engine::nrbf;
    nrbf::ReadResult first = nrbf::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first.ok()) return 0;
    if (ValueBytes(first.record) > nrbf::ValueBudget(size)) __builtin_trap();
    nrbf::ReadResult again = nrbf::Read(nrbf::Write(first.record));
    if (!again.ok() || !(again.record == first.record)) __builtin_trap();
    return 0;
}
