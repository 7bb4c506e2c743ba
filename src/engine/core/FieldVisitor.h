#pragma once
// One declaration of a class's fields serves loading, copying and printing:
//
//   void VisitFields(engine::FieldVisitor& v) override {
//       Behaviour::VisitFields(v);
//       v.Field("moveSpeed", moveSpeed);      // bool, int, float, std::string, glm vectors, quat
//       v.Field("mode", mode);                // an enum with an EnumInfo specialisation
//       v.Field("target", target);            // Ref<T>: an object or component of the file, or a template
//       v.Field("waypoints", waypoints);      // std::vector / std::array of any of these
//       v.Field("section", section);          // a record: any type with a VisitFields(FieldVisitor&) member
//   }
//
// Visitors see type-erased views; Field() picks the right one at compile time.
#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/EnumInfo.h"
#include "engine/core/Ref.h"

namespace engine {

class FieldVisitor;
class GameObject;

struct EnumField {
    void* value;
    int (*get)(const void*);
    void (*set)(void*, int);
    std::span<const std::pair<std::string_view, int>> names;
};

struct RefField {
    void* ref;
    ObjectId (*get)(const void*);
    bool (*set)(void*, Object*);   // false when the object is of the wrong type
    Object* (*pick)(GameObject&);  // the referenced thing on an object (itself or its component)
    std::string_view typeName;     // for messages
};

struct RecordField {
    void* record;
    void (*visit)(void*, FieldVisitor&);
};

struct ArrayField {
    void* array;
    size_t (*size)(const void*);
    bool (*resize)(void*, size_t);                  // false for a fixed-size array of another length
    void (*element)(void*, size_t, FieldVisitor&);  // visits element i under the name ""
};

template <typename T>
concept FieldRecord = requires(T& t, FieldVisitor& v) {
    t.VisitFields(v);
};

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(std::string_view name, bool& v) = 0;
    virtual void Visit(std::string_view name, int& v) = 0;
    virtual void Visit(std::string_view name, float& v) = 0;
    virtual void Visit(std::string_view name, std::string& v) = 0;
    virtual void Visit(std::string_view name, glm::vec2& v) = 0;
    virtual void Visit(std::string_view name, glm::vec3& v) = 0;
    virtual void Visit(std::string_view name, glm::vec4& v) = 0;
    virtual void Visit(std::string_view name, glm::quat& v) = 0;
    virtual void VisitEnum(std::string_view name, const EnumField& f) = 0;
    virtual void VisitRef(std::string_view name, const RefField& f) = 0;
    virtual void VisitRecord(std::string_view name, const RecordField& f) = 0;
    virtual void VisitArray(std::string_view name, const ArrayField& f) = 0;

    template <typename T>
    void Field(std::string_view name, T& value);
};

namespace detail {

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsStdArray : std::false_type {};
template <typename T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// Out of line, so that declaring fields does not need GameObject.h.
Object* PickObject(GameObject& o);
// The first component of `o` that `is` accepts, or null.
Object* FirstComponent(GameObject& o, bool (*is)(const Object*));
template <typename T>
Object* PickComponent(GameObject& o) {
    return FirstComponent(o, [](const Object* c) { return dynamic_cast<const T*>(c) != nullptr; });
}

}  // namespace detail

template <typename T>
void FieldVisitor::Field(std::string_view name, T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec2> ||
                  std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
                  std::is_same_v<T, glm::quat>) {
        Visit(name, value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "enum fields need an EnumInfo specialisation");
        VisitEnum(
            name,
            EnumField{&value, [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); },
                      [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); }, EnumInfo<T>::entries});
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = typename detail::IsRef<T>::Target;
        Object* (*pick)(GameObject&);
        if constexpr (std::is_same_v<Target, GameObject>)
            pick = detail::PickObject;
        else
            pick = detail::PickComponent<Target>;
        VisitRef(name, RefField{&value, [](const void* p) { return static_cast<const T*>(p)->Id(); },
                                [](void* p, Object* o) { return static_cast<T*>(p)->SetFromObject(o); }, pick,
                                Target::kTypeName});
    } else if constexpr (detail::IsVector<T>::value) {
        VisitArray(name, ArrayField{&value, [](const void* p) { return static_cast<const T*>(p)->size(); },
                                    [](void* p, size_t n) {
                                        static_cast<T*>(p)->resize(n);
                                        return true;
                                    },
                                    [](void* p, size_t i, FieldVisitor& v) {
                                        v.Field("", (*static_cast<T*>(p))[i]);
                                    }});
    } else if constexpr (detail::IsStdArray<T>::value) {
        VisitArray(name, ArrayField{&value, [](const void*) { return std::tuple_size_v<T>; },
                                    [](void*, size_t n) { return n == std::tuple_size_v<T>; },
                                    [](void* p, size_t i, FieldVisitor& v) {
                                        v.Field("", (*static_cast<T*>(p))[i]);
                                    }});
    } else if constexpr (FieldRecord<T>) {
        VisitRecord(
            name, RecordField{&value, [](void* p, FieldVisitor& v) { static_cast<T*>(p)->VisitFields(v); }});
    } else {
        static_assert(sizeof(T) == 0, "unsupported field type");
    }
}

}  // namespace engine
