#pragma once
// Reads a stream written by the .NET binary formatter holding one class instance (see Record.h).
// Strict: every length, count, id, reference and record kind is checked against the format and
// the bytes at hand, and anything else (other record kinds, nested objects, other member types,
// bytes after the end) is refused. The library's name may be anything. Nothing is allocated
// beyond what the input's size allows.
#include <string>
#include <string_view>

#include "engine/nrbf/Record.h"

namespace engine::nrbf {

struct ReadResult {
    ClassRecord record;
    std::string error;  // empty on success; otherwise one line starting with the byte offset

    bool ok() const { return error.empty(); }
};

ReadResult Read(std::string_view bytes);

}  // namespace engine::nrbf
