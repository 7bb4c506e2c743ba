#include "engine/render/Material.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

template <typename T>
void MaterialProperty<T>::VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("value", value);
}

namespace {

template <typename T>
const T* Find(const std::vector<MaterialProperty<T>>& list, std::string_view name) {
    for (const auto& p : list)
        if (p.name == name) return &p.value;
    return nullptr;
}

template <typename T>
void Put(std::vector<MaterialProperty<T>>& list, std::string_view name, const T& value) {
    for (auto& p : list)
        if (p.name == name) {
            p.value = value;
            return;
        }
    list.push_back({std::string(name), value});
}

template <typename T>
T Read(const std::vector<MaterialProperty<T>>& list, std::string_view name, const T& fallback) {
    const T* v = Find(list, name);
    return v ? *v : fallback;
}

}  // namespace

void Material::Touch() {
    version_ = ++versions_;
}

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)), version_(++versions_) {
    colors_.push_back({std::string(kMainColor), Color(1.0f)});
}

bool Material::HasProperty(std::string_view p) const {
    return Find(floats_, p) || Find(colors_, p) || Find(vectors_, p) || Find(textureScales_, p) ||
           Find(textureOffsets_, p) || Find(textures_, p);
}

void Material::SetFloat(std::string_view p, float value) {
    Put(floats_, p, value);
    Touch();
}
float Material::GetFloat(std::string_view p) const {
    return Read(floats_, p, 0.0f);
}
void Material::SetColor(std::string_view p, const Color& value) {
    Put(colors_, p, value);
    Touch();
}
Color Material::GetColor(std::string_view p) const {
    return Read(colors_, p, Color(0.0f));
}
void Material::SetVector(std::string_view p, const Vector4& value) {
    Put(vectors_, p, value);
    Touch();
}
Vector4 Material::GetVector(std::string_view p) const {
    return Read(vectors_, p, Vector4(0.0f));
}
void Material::SetTextureScale(std::string_view p, const Vector2& scale) {
    Put(textureScales_, p, scale);
    Touch();
}
Vector2 Material::GetTextureScale(std::string_view p) const {
    return Read(textureScales_, p, Vector2(1.0f));
}
void Material::SetTextureOffset(std::string_view p, const Vector2& offset) {
    Put(textureOffsets_, p, offset);
    Touch();
}
Vector2 Material::GetTextureOffset(std::string_view p) const {
    return Read(textureOffsets_, p, Vector2(0.0f));
}
void Material::SetTexture(std::string_view p, std::string_view texture) {
    Put(textures_, p, std::string(texture));
    Touch();
}

const std::string& Material::GetTexture(std::string_view p) const {
    static const std::string none;
    const std::string* t = Find(textures_, p);
    return t ? *t : none;
}

void Material::VisitFields(FieldVisitor& v) {
    v.Field("shader", shader_);
    v.Field("floats", floats_);
    v.Field("colors", colors_);
    v.Field("vectors", vectors_);
    v.Field("textureScales", textureScales_);
    v.Field("textureOffsets", textureOffsets_);
    v.Field("textures", textures_);
    Touch();  // a reader may have set any of them
}

template struct MaterialProperty<float>;
template struct MaterialProperty<Vector4>;  // colours and 4-vectors alike
template struct MaterialProperty<Vector2>;
template struct MaterialProperty<std::string>;

}  // namespace engine
