#pragma once
// Writes a class's declared fields as JSON: the printing visitor (also the first half of a copy).
#include <functional>
#include <string_view>

#include "engine/content/JsonValues.h"
#include "engine/core/FieldVisitor.h"

namespace engine::content {

// Says how a reference to a live target is written.
class RefNamer {
  public:
    virtual ~RefNamer() = default;
    virtual Json Name(Object& target) = 0;
};

class FieldWriter final : public FieldVisitor {
  public:
    // `exactFloats` keeps every bit of each float (copies); otherwise floats print short.
    FieldWriter(RefNamer& names, bool exactFloats) : names_(names), exact_(exactFloats) {}

    // The fields `visit` declares, as one JSON object. Fields are read, never changed.
    Json Write(const std::function<void(FieldVisitor&)>& visit);

    void Visit(std::string_view name, bool& v) override { Put(name, v); }
    void Visit(std::string_view name, int& v) override { Put(name, v); }
    void Visit(std::string_view name, float& v) override { Put(name, FloatJson(v, exact_)); }
    void Visit(std::string_view name, std::string& v) override { Put(name, v); }
    void Visit(std::string_view name, glm::vec2& v) override { Put(name, Floats(&v.x, 2)); }
    void Visit(std::string_view name, glm::vec3& v) override { Put(name, Floats(&v.x, 3)); }
    void Visit(std::string_view name, glm::vec4& v) override { Put(name, Floats(&v.x, 4)); }
    void Visit(std::string_view name, glm::quat& v) override;
    void VisitEnum(std::string_view name, const EnumField& f) override;
    void VisitRef(std::string_view name, const RefField& f) override;
    void VisitRecord(std::string_view name, const RecordField& f) override;
    void VisitArray(std::string_view name, const ArrayField& f) override;

  private:
    Json Floats(const float* v, int n) const;
    // Stores a field of the current record, or the current array element for the name "".
    void Put(std::string_view name, Json value);

    RefNamer& names_;
    bool exact_;
    Json* record_ = nullptr;
    Json* element_ = nullptr;
};

}  // namespace engine::content
