#pragma once
// Template files, each loaded once into an inert scene of its own (named after the file) and
// kept while that scene lives; a fresh runtime loads them again on first use.
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace engine::content {

// The root of the template at the normal content path `path`, or null with `problem` set to
// the line the referring file reports (the template's own problems are logged under its name).
GameObject* LoadTemplateRoot(const std::string& path, std::string& problem);

// The template path of `object` when it is a loaded template's root.
std::optional<std::string> TemplatePathOf(const GameObject& object);

void ForgetTemplates();

}  // namespace engine::content
