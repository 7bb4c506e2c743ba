#include "engine/ui/InterfaceCover.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool Covers(const Image& image, int width, int height) {
    if (!image.enabled() || !image.sprite.empty() || image.fillAmount < 1.0f) return false;
    if (image.effectiveAlpha() < 1.0f || RectMask2D::ClipAt(image.gameObject())) return false;
    const RectTransform* rect = image.rectTransform();
    if (!rect) return false;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (const Vector2 corner : {Vector2(0, 0), Vector2(0, h), Vector2(w, h), Vector2(w, 0)})
        if (!rect->ContainsScreenPoint(corner)) return false;
    return true;
}

}  // namespace

bool InterfaceCover::HidesScreen(int width, int height) {
    canvases_.clear();  // the canvases append
    Canvas::GetCanvasesInDrawOrder(canvases_);
    for (const Canvas* canvas : canvases_) {
        graphics_.clear();
        canvas->GetGraphics(graphics_);
        for (const Graphic* g : graphics_)
            if (const auto* image = dynamic_cast<const Image*>(g); image && Covers(*image, width, height))
                return true;
    }
    return false;
}

}  // namespace engine
