#pragma once
// Writes a class record as the .NET binary formatter does, byte for byte: header, library 2,
// the class as object 1, its strings inline and its arrays after it, ids in member order, end.
#include <string>

#include "engine/nrbf/Record.h"

namespace engine::nrbf {

// The same record always gives the same bytes.
std::string Write(const ClassRecord& record);

}  // namespace engine::nrbf
