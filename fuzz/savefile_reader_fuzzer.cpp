// Feeds arbitrary bytes to the save-file reader. It must refuse them cleanly or accept them, and
// whatever it accepts must write back and read again to the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace nrbf = engine::nrbf;
    nrbf::ReadResult first = nrbf::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first.ok()) return 0;
    nrbf::ReadResult again = nrbf::Read(nrbf::Write(first.record));
    if (!again.ok() || !(again.record == first.record)) __builtin_trap();
    return 0;
}
