#pragma once
// The attribution-analytics service: tracks events made with AttributionEvent. Fire and forget.
#include <memory>

#include "engine/services/AttributionEvent.h"

namespace engine {

class Attribution {
  public:
    virtual ~Attribution() = default;

    virtual void TrackEvent(const AttributionEvent& event) = 0;

    // The service: a FileAttribution until another is set; null restores that default.
    static Attribution& Get();
    static std::unique_ptr<Attribution> Set(std::unique_ptr<Attribution> attribution);
};

}  // namespace engine
