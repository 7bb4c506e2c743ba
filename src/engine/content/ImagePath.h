#pragma once
// How content names an image: by its path under the content folder, with or without the
// extension ("sprites/crystal" finds sprites/crystal.png, then .jpg, .jpeg); a name not found
// there is also looked for under sprites/ ("ui/check" finds sprites/ui/check.png).
#include <string>
#include <string_view>

namespace engine::content {

// The content path of the image, or empty when there is none (or no content folder).
std::string ResolveImagePath(std::string_view name);

}  // namespace engine::content
