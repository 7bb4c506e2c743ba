#include "engine/render/XraySettings.h"

namespace engine {

XraySettings& XraySettings::current() {
    static XraySettings settings;
    return settings;
}

}  // namespace engine
