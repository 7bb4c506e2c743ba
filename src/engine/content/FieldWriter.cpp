#include "engine/content/FieldWriter.h"

#include <utility>

#include "engine/core/Object.h"

namespace engine::content {

Json FieldWriter::Write(const std::function<void(FieldVisitor&)>& visit) {
    Json out = Json::object();
    Json* outer = std::exchange(record_, &out);
    visit(*this);
    record_ = outer;
    return out;
}

Json FieldWriter::Floats(const float* v, int n) const {
    Json a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back(FloatJson(v[i], exact_));
    return a;
}

void FieldWriter::Put(std::string_view name, Json value) {
    if (name.empty())
        *std::exchange(element_, nullptr) = std::move(value);
    else
        (*record_)[std::string(name)] = std::move(value);
}

void FieldWriter::Visit(std::string_view name, glm::quat& v) {
    Put(name, Json{{"quat", Json::array({FloatJson(v.x, exact_), FloatJson(v.y, exact_),
                                         FloatJson(v.z, exact_), FloatJson(v.w, exact_)})}});
}

void FieldWriter::VisitEnum(std::string_view name, const EnumField& f) {
    const int value = f.get(f.value);
    for (const auto& [n, v] : f.names)
        if (v == value) {
            Put(name, std::string(n));
            return;
        }
    Put(name, value);
}

void FieldWriter::VisitRef(std::string_view name, const RefField& f) {
    Object* target = Object::Resolve(f.get(f.ref));
    Put(name, target ? names_.Name(*target) : Json(nullptr));
}

void FieldWriter::VisitRecord(std::string_view name, const RecordField& f) {
    Json* slot = std::exchange(element_, nullptr);
    Json record = Write([&f](FieldVisitor& v) { f.visit(f.record, v); });
    element_ = slot;
    Put(name, std::move(record));
}

void FieldWriter::VisitArray(std::string_view name, const ArrayField& f) {
    Json* slot = std::exchange(element_, nullptr);
    const size_t n = f.size(f.array);
    Json array = Json::array();
    for (size_t i = 0; i < n; ++i) array.push_back(nullptr);
    for (size_t i = 0; i < n; ++i) {
        element_ = &array[i];
        f.element(f.array, i, *this);
    }
    element_ = slot;
    Put(name, std::move(array));
}

}  // namespace engine::content
