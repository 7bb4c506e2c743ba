#pragma once
// A field visitor for these tests: lists every field as "path:kind" and writes the values given by path
// ("keys[1].time"), resizing arrays to the sizes given by path. Enums are written by name.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace testing_support {

class PathFields : public engine::FieldVisitor {
  public:
    using Value = std::variant<bool, int, float, std::string, glm::vec3>;

    std::map<std::string, Value> values;
    std::map<std::string, size_t> sizes;
    std::vector<std::string> seen;

    void Visit(std::string_view n, bool& v) override { Leaf(n, v, "bool"); }
    void Visit(std::string_view n, int& v) override { Leaf(n, v, "int"); }
    void Visit(std::string_view n, float& v) override { Leaf(n, v, "float"); }
    void Visit(std::string_view n, std::string& v) override { Leaf(n, v, "string"); }
    void Visit(std::string_view n, glm::vec2&) override { Note(n, "vec2"); }
    void Visit(std::string_view n, glm::vec3& v) override { Leaf(n, v, "vec3"); }
    void Visit(std::string_view n, glm::vec4&) override { Note(n, "vec4"); }
    void Visit(std::string_view n, glm::quat&) override { Note(n, "quat"); }
    void VisitEnum(std::string_view n, const engine::EnumField& f) override {
        std::string at = Note(n, "enum");
        auto it = values.find(at);
        if (it == values.end()) return;
        for (const auto& [name, number] : f.names)
            if (name == std::get<std::string>(it->second)) f.set(f.value, number);
    }
    void VisitRef(std::string_view n, const engine::RefField&) override { Note(n, "ref"); }
    void VisitRecord(std::string_view n, const engine::RecordField& f) override {
        Scoped scope(*this, Note(n, "record"));
        f.visit(f.record, *this);
    }
    void VisitArray(std::string_view n, const engine::ArrayField& f) override {
        std::string at = Note(n, "array");
        if (auto it = sizes.find(at); it != sizes.end()) f.resize(f.array, it->second);
        for (size_t i = 0; i < f.size(f.array); ++i) {
            index_ = i;
            Scoped scope(*this, at);
            f.element(f.array, i, *this);
        }
    }

  private:
    struct Scoped {
        Scoped(PathFields& p, std::string at) : p(p), old(std::move(p.prefix_)) { p.prefix_ = std::move(at); }
        ~Scoped() { p.prefix_ = std::move(old); }
        PathFields& p;
        std::string old;
    };

    // Array elements are visited under the name "".
    std::string Path(std::string_view n) const {
        if (n.empty()) return prefix_ + "[" + std::to_string(index_) + "]";
        return prefix_.empty() ? std::string(n) : prefix_ + "." + std::string(n);
    }
    std::string Note(std::string_view n, const char* kind) {
        std::string at = Path(n);
        seen.push_back(at + ":" + kind);
        return at;
    }
    template <typename T>
    void Leaf(std::string_view n, T& v, const char* kind) {
        auto it = values.find(Note(n, kind));
        if (it != values.end()) v = std::get<T>(it->second);
    }

    std::string prefix_;
    size_t index_ = 0;
};

}  // namespace testing_support
