#pragma once
// Checks of what content means, beyond the fields' types, that `validate` runs on every file it
// loads. The game registers its own at start-up (the engine knows nothing of what they check):
//   const bool kFunnelRule = engine::content::AddContentRule(&CheckFunnels);
#include "engine/content/FileProblems.h"
#include "engine/content/JsonValues.h"

namespace engine::content {

// Adds each problem the document holds to `problems`.
using ContentRule = void (*)(const Json& document, FileProblems& problems);

// Returns true, for use in a static initialiser.
bool AddContentRule(ContentRule rule);
void CheckContentRules(const Json& document, FileProblems& problems);

}  // namespace engine::content
