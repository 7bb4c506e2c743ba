/*
 * Hands out object ids and resolves them through one table of slots. The constructor takes a freed
 * slot or appends one, and the destructor empties it, raises its generation and offers it for
 * reuse. The table has no locking, so objects must not be created, destroyed or resolved
 * concurrently.
 */
#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
    std::vector<uint32_t> free;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

namespace detail {
void DeadRef(const char* function, bool null) {
    // The signature reads "... [with T = game::Character]": keep the type.
    std::string_view type(function);
    // Without this marker the whole signature is printed instead of the type.
    if (const size_t at = type.find("T = "); at != std::string_view::npos) {
        type.remove_prefix(at + 4);
        type = type.substr(0, type.find_first_of(";]"));
    }
    std::fprintf(stderr, "Ref<%.*s>: dereferenced a %s\n", static_cast<int>(type.size()), type.data(),
                 null ? "null reference" : "dead reference (its target was destroyed)");
    std::abort();
}
}  // namespace detail

Object::Object() {
    Table& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[id_.index];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;  // 0 would read as a null handle's generation
    t.free.push_back(id_.index);
}

Object* detail::ResolveObject(ObjectId id) {
    const Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    // Index alone is not enough, as slots are reused: after the object with index 5, generation 1
    // dies, the next one there has generation 2 and the old id gives null.
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace engine
