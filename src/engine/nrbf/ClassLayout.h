#pragma once
// The members a program expects of a class, to read streams against. The reader matches a
// stream's member list to them once: with one comparison of bytes when the list is the one the
// formatter writes for these members in this order, by name otherwise.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/nrbf/Record.h"

namespace engine::nrbf {

class ClassLayout {
  public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // `className` and `fields` must outlive the layout; the names must be unique.
    ClassLayout(std::string_view className, std::span<const FieldSpec> fields);

    std::string_view className() const { return className_; }
    std::span<const FieldSpec> fields() const { return fields_; }
    // The index of the field called `name`, or npos.
    std::size_t Find(std::string_view name) const;
    // A class record's bytes from its name to its members' types, as the formatter writes them.
    std::string_view memberList() const { return memberList_; }

  private:
    std::string_view className_;
    std::span<const FieldSpec> fields_;
    std::string memberList_;
};

}  // namespace engine::nrbf
