#pragma once
// Sound clips by name. Content declares each clip with its length (or the back end does when it
// loads the file); a clip named before it is declared starts with length 0, so it ends as soon
// as it starts, until Declare gives its length.
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLibrary {
  public:
    // Makes the clip, or sets the length of the one of that name.
    static std::shared_ptr<AudioClip> Declare(std::string_view name, float length);
    // The clip of that name, made (length 0) on first use; null for "".
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    // The clip of that name, or null.
    static std::shared_ptr<AudioClip> Find(std::string_view name);
    // Forgets every clip (references elsewhere keep theirs). For tests and reloads.
    static void Clear();
};

}  // namespace engine
