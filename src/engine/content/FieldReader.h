#pragma once
// Reads JSON into a class's declared fields: the loading visitor.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/JsonValues.h"
#include "engine/core/FieldVisitor.h"

namespace engine::content {

// Turns a reference value (anything but null) into the field's target.
class RefResolver {
  public:
    virtual ~RefResolver() = default;
    // Points the field at what `value` names; returns a problem text, or an empty string.
    virtual std::string Resolve(const Json& value, const RefField& field) = 0;
};

class FieldReader final : public FieldVisitor {
  public:
    // Called once per problem with the field's path ("Door.keys[1].slot") and the problem.
    using Report = std::function<void(const std::string& field, const std::string& message)>;

    // `anyEnumNumber` takes enum numbers that have no name (copies carry what code set).
    FieldReader(RefResolver& refs, Report report, bool anyEnumNumber);

    // Reads the JSON object `fields` through `visit` (a VisitFields); fields it leaves out keep
    // their values, keys it does not declare are reported. `prefix` starts every field path.
    void Read(const Json& fields, std::string_view prefix, const std::function<void(FieldVisitor&)>& visit);

    void Visit(std::string_view name, bool& v) override { Leaf(name, v); }
    void Visit(std::string_view name, int& v) override { Leaf(name, v); }
    void Visit(std::string_view name, float& v) override { Leaf(name, v); }
    void Visit(std::string_view name, std::string& v) override { Leaf(name, v); }
    void Visit(std::string_view name, glm::vec2& v) override { Leaf(name, v); }
    void Visit(std::string_view name, glm::vec3& v) override { Leaf(name, v); }
    void Visit(std::string_view name, glm::vec4& v) override { Leaf(name, v); }
    void Visit(std::string_view name, glm::quat& v) override { Leaf(name, v); }
    void VisitEnum(std::string_view name, const EnumField& f) override;
    void VisitRef(std::string_view name, const RefField& f) override;
    void VisitRecord(std::string_view name, const RecordField& f) override;
    void VisitArray(std::string_view name, const ArrayField& f) override;

  private:
    struct Scope {
        const Json* object;
        std::vector<std::string_view> declared;
    };
    // Keeps the path of the field being read while it is alive.
    class PathPart {
      public:
        PathPart(FieldReader& r, std::string part) : r_(r) { r_.path_.push_back(std::move(part)); }
        ~PathPart() { r_.path_.pop_back(); }
        PathPart(const PathPart&) = delete;
        PathPart& operator=(const PathPart&) = delete;

      private:
        FieldReader& r_;
    };

    // The value for field `name` of the current record, or the current array element for "".
    const Json* Take(std::string_view name);
    std::string NamePart(std::string_view name) const;
    void Problem(const std::string& message);
    void ReadObject(const Json& object, const std::function<void(FieldVisitor&)>& visit);

    template <typename T>
    void Leaf(std::string_view name, T& v) {
        const Json* j = Take(name);
        if (!j) return;
        PathPart part(*this, NamePart(name));
        if (std::string problem = content::Read(*j, v); !problem.empty()) Problem(problem);
    }

    RefResolver& refs_;
    Report report_;
    bool anyEnumNumber_;
    std::vector<Scope> scopes_;
    const Json* element_ = nullptr;
    std::vector<std::string> path_;
};

}  // namespace engine::content
