#include "engine/content/FieldReader.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::content {

FieldReader::FieldReader(RefResolver& refs, Report report, bool anyEnumNumber)
    : refs_(refs), report_(std::move(report)), anyEnumNumber_(anyEnumNumber) {}

void FieldReader::Read(const Json& fields, std::string_view prefix,
                       const std::function<void(FieldVisitor&)>& visit) {
    PathPart part(*this, std::string(prefix));
    ReadObject(fields, visit);
}

void FieldReader::ReadObject(const Json& object, const std::function<void(FieldVisitor&)>& visit) {
    scopes_.push_back({&object, {}});
    visit(*this);
    for (const auto& [key, value] : object.items()) {
        const auto& declared = scopes_.back().declared;
        if (std::find(declared.begin(), declared.end(), key) != declared.end()) continue;
        PathPart part(*this, NamePart(key));
        Problem("unknown field");
    }
    scopes_.pop_back();
}

const Json* FieldReader::Take(std::string_view name) {
    if (name.empty()) return std::exchange(element_, nullptr);
    Scope& scope = scopes_.back();
    scope.declared.push_back(name);
    auto it = scope.object->find(name);
    return it == scope.object->end() ? nullptr : &*it;
}

std::string FieldReader::NamePart(std::string_view name) const {
    if (name.empty()) return {};
    const bool first =
        std::all_of(path_.begin(), path_.end(), [](const std::string& p) { return p.empty(); });
    return first ? std::string(name) : "." + std::string(name);
}

void FieldReader::Problem(const std::string& message) {
    std::string field;
    for (const std::string& p : path_) field += p;
    report_(field, message);
}

void FieldReader::VisitEnum(std::string_view name, const EnumField& f) {
    const Json* j = Take(name);
    if (!j) return;
    PathPart part(*this, NamePart(name));
    auto names = [&f] {
        std::string all;
        for (const auto& [n, v] : f.names) all += fmt::format("{}{} {}", all.empty() ? "" : ", ", n, v);
        return all;
    };
    if (j->is_string()) {
        const std::string& text = j->get_ref<const std::string&>();
        for (const auto& [n, v] : f.names)
            if (n == text) {
                f.set(f.value, v);
                return;
            }
        Problem(fmt::format("no value named {} (expected one of {})", Describe(*j), names()));
        return;
    }
    int number = 0;
    if (!j->is_number_integer() || !content::Read(*j, number).empty()) {
        Problem(fmt::format("expected a value name or number, got {}", Describe(*j)));
        return;
    }
    const bool named =
        std::any_of(f.names.begin(), f.names.end(), [number](const auto& e) { return e.second == number; });
    if (!named && !anyEnumNumber_) {
        Problem(fmt::format("value {} is out of range (expected one of {})", number, names()));
        return;
    }
    f.set(f.value, number);
}

void FieldReader::VisitRef(std::string_view name, const RefField& f) {
    const Json* j = Take(name);
    if (!j) return;
    PathPart part(*this, NamePart(name));
    if (j->is_null()) {
        f.set(f.ref, nullptr);
        return;
    }
    if (std::string problem = refs_.Resolve(*j, f); !problem.empty()) Problem(problem);
}

void FieldReader::VisitRecord(std::string_view name, const RecordField& f) {
    const Json* j = Take(name);
    if (!j) return;
    PathPart part(*this, NamePart(name));
    if (!j->is_object()) {
        Problem(fmt::format("expected a record (an object of fields), got {}", Describe(*j)));
        return;
    }
    ReadObject(*j, [&f](FieldVisitor& v) { f.visit(f.record, v); });
}

void FieldReader::VisitArray(std::string_view name, const ArrayField& f) {
    const Json* j = Take(name);
    if (!j) return;
    PathPart part(*this, NamePart(name));
    if (!j->is_array()) {
        Problem(fmt::format("expected an array, got {}", Describe(*j)));
        return;
    }
    if (!f.resize(f.array, j->size())) {
        Problem(fmt::format("expected {} elements, got {}", f.size(f.array), j->size()));
        return;
    }
    for (size_t i = 0; i < j->size(); ++i) {
        PathPart index(*this, fmt::format("[{}]", i));
        element_ = &(*j)[i];
        f.element(f.array, i, *this);
        element_ = nullptr;
    }
}

}  // namespace engine::content
