#pragma once
// Reads every string field of a component into a map keyed by path ("materials/0/name"), or
// writes the map back, resizing arrays to the sizes read. Stands in for content loading and for
// copying an object, which see asset references only by name.
#include <map>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace testing_support {

class StringFields : public engine::FieldVisitor {
  public:
    std::map<std::string, std::string> values;
    std::map<std::string, size_t> arrays;
    bool write = false;

    template <typename T>
    static StringFields Read(T& target) {
        StringFields f;
        target.VisitFields(f);
        return f;
    }
    template <typename T>
    void WriteTo(T& target) {
        write = true;
        target.VisitFields(*this);
        write = false;
    }

    void Visit(std::string_view name, std::string& v) override {
        const std::string key = Path(name);
        if (!write)
            values[key] = v;
        else if (auto it = values.find(key); it != values.end())
            v = it->second;
    }
    void VisitRecord(std::string_view name, const engine::RecordField& f) override {
        Enter(name);
        f.visit(f.record, *this);
        Leave();
    }
    void VisitArray(std::string_view name, const engine::ArrayField& f) override {
        Enter(name);
        if (!write)
            arrays[path_] = f.size(f.array);
        else if (auto it = arrays.find(path_); it != arrays.end())
            f.resize(f.array, it->second);
        for (size_t i = 0; i < f.size(f.array); ++i) {
            index_.push_back(i);
            f.element(f.array, i, *this);
            index_.pop_back();
        }
        Leave();
    }

    void Visit(std::string_view, bool&) override {}
    void Visit(std::string_view, int&) override {}
    void Visit(std::string_view, float&) override {}
    void Visit(std::string_view, glm::vec2&) override {}
    void Visit(std::string_view, glm::vec3&) override {}
    void Visit(std::string_view, glm::vec4&) override {}
    void Visit(std::string_view, glm::quat&) override {}
    void VisitEnum(std::string_view, const engine::EnumField&) override {}
    void VisitRef(std::string_view, const engine::RefField&) override {}

  private:
    // Array elements arrive under the name "": their index stands in.
    std::string Part(std::string_view name) const {
        return name.empty() && !index_.empty() ? std::to_string(index_.back()) : std::string(name);
    }
    std::string Path(std::string_view name) const {
        return path_.empty() ? Part(name) : path_ + "/" + Part(name);
    }
    void Enter(std::string_view name) {
        stack_.push_back(path_);
        path_ = Path(name);
    }
    void Leave() {
        path_ = stack_.back();
        stack_.pop_back();
    }

    std::string path_;
    std::vector<std::string> stack_;
    std::vector<size_t> index_;
};

}  // namespace testing_support
