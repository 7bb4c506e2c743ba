#pragma once
// A material: a shader name and its named parameters (floats, colours, 4-vectors, texture
// scales and offsets, texture names). Materials are shared assets: every renderer that names one draws
// with the same object, so a change shows on all of them. MaterialLibrary holds them by name;
// MaterialRef is how components hold one.
//
// Parameters are kept in small lists and found by name; setting a name that is already there
// allocates nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/core/ObjectId.h"

namespace engine {

class FieldVisitor;

template <typename T>
struct MaterialProperty {
    std::string name;
    T value{};
    void VisitFields(FieldVisitor& v);
};

class Material {
  public:
    static constexpr std::string_view kMainColor = "_Color";

    // A new material with a white main colour. Most code gets materials from MaterialLibrary.
    explicit Material(std::string name, std::string shader = "Standard");

    const std::string& name() const { return name_; }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) {
        shader_ = std::move(shader);
        Touch();
    }

    // Whether a parameter of any kind has this name.
    bool HasProperty(std::string_view property) const;

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;  // 0 when absent
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;  // (0, 0, 0, 0) when absent
    void SetVector(std::string_view property, const Vector4& value);
    Vector4 GetVector(std::string_view property) const;  // zero when absent
    void SetTextureScale(std::string_view property, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view property) const;  // (1, 1) when absent
    void SetTextureOffset(std::string_view property, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view property) const;  // (0, 0) when absent
    void SetTexture(std::string_view property, std::string_view texture);
    const std::string& GetTexture(std::string_view property) const;  // empty when absent

    // The main colour, "_Color".
    Color color() const { return GetColor(kMainColor); }
    void SetColor(const Color& value) { SetColor(kMainColor, value); }

    // Changes whenever the shader or a parameter is set, and differs between materials, so a
    // cache of what a material looks like can tell it is stale.
    uint64_t version() const { return version_; }
    // The newest version given to any material: unchanged means no material anywhere was made or
    // changed since it was read.
    static uint64_t latestVersion() { return versions_; }

    // The renderer whose own copy this is (see Renderer::materials); a null id for shared assets.
    ObjectId owner() const { return owner_; }

    // Shader and parameter lists, for material files (the name is the file's business).
    void VisitFields(FieldVisitor& v);

  private:
    friend class MaterialLibrary;
    void Touch();
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name_;
    std::string shader_;
    std::vector<MaterialProperty<float>> floats_;
    std::vector<MaterialProperty<Color>> colors_;
    std::vector<MaterialProperty<Vector4>> vectors_;
    std::vector<MaterialProperty<Vector2>> textureScales_;
    std::vector<MaterialProperty<Vector2>> textureOffsets_;
    std::vector<MaterialProperty<std::string>> textures_;
    ObjectId owner_;
    uint64_t version_;
    static inline uint64_t versions_ = 0;
};

}  // namespace engine
