#pragma once

namespace app {

// Whether a desktop display is there to open a window on.
bool HasDisplay();

}  // namespace app
