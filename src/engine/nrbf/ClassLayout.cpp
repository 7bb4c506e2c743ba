/*
 * Holds a class's expected members beside the bytes of their list, written once at construction,
 * and finds a field by a linear scan.
 */
#include "engine/nrbf/ClassLayout.h"

#include <cassert>

#include "engine/nrbf/Writer.h"

namespace engine::nrbf {

ClassLayout::ClassLayout(std::string_view className, std::span<const FieldSpec> fields)
    : className_(className), fields_(fields), memberList_(WriteMemberList(className, fields)) {
#ifndef NDEBUG
    // Find returns the first match, so a repeated name trips this.
    for (std::size_t i = 0; i < fields.size(); ++i) assert(Find(fields[i].name) == i);
#endif
}

std::size_t ClassLayout::Find(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == name) return i;
    return npos;
}

}  // namespace engine::nrbf
