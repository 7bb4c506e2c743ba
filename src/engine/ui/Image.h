#pragma once
// A picture (a named sprite, or a plain rectangle of its colour when the name is empty), tinted
// by its colour. A Sliced image keeps its sprite's borders at their size and stretches the middle
// (nine-slice panels and buttons; see content/README.md for sprite borders). Any other image is
// drawn filled up to fillAmount along fillMethod from fillOrigin:
//   Horizontal: 0 left, 1 right;  Vertical: 0 bottom, 1 top;
//   Radial90: the corner 0 bottom left, 1 top left, 2 top right, 3 bottom right;
//   Radial180 and Radial360: the edge 0 bottom, 1 left, 2 top, 3 right.
#include <string>

#include "engine/base/EnumInfo.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };

template <>
struct EnumInfo<ImageType> {
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Simple", 0}, {"Sliced", 1}, {"Filled", 3}};
};

template <>
struct EnumInfo<FillMethod> {
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}};
};

class Image final : public Graphic {
    ENGINE_COMPONENT(Image)
  public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    float fillAmount = 1.0f;  // the drawn part: 1 the whole picture; outside [0, 1] draws as the nearer end
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;  // radial fills only

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
