#pragma once
// An object tree as a content document (the file format of Content.h), through the classes'
// field declarations.
#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

// `root` and its children as {"objects": [...]}, for debugging and tools. Loadable again when
// every reference points inside the tree or at a template; a reference to anything else prints
// as {"outside": "<scene>:<path>"} (with "component" for a component). Keys keep the file order.
nlohmann::ordered_json ToJson(const GameObject& root);

namespace content {

// The copier's form: exact floats, every component with an id, and references outside the
// tree as {"live": [index, generation]}, so reading it back re-points only the inside ones.
nlohmann::ordered_json CopyJson(const GameObject& root);

}  // namespace content

}  // namespace engine
