#include "engine/nrbf/Record.h"

namespace engine::nrbf {

const char* ToString(MemberType type) {
    switch (type) {
        case MemberType::String:
            return "String";
        case MemberType::Boolean:
            return "Boolean";
        case MemberType::Int32:
            return "Int32";
        case MemberType::BooleanArray:
            return "Boolean[]";
        case MemberType::Int32Array:
            return "Int32[]";
    }
    return "?";
}

const Member* ClassRecord::Find(std::string_view name) const {
    for (const Member& m : members)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace engine::nrbf
