#pragma once
// Sound clips by name. A clip takes its length from the installed back end when first named
// (AudioBackend::ClipLength: the sound file's); Declare sets it. A clip whose length nothing
// knows has length 0, so it ends as soon as it starts.
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLibrary {
  public:
    // Makes the clip, or sets the length of the one of that name.
    static std::shared_ptr<AudioClip> Declare(std::string_view name, float length);
    // The clip of that name, made on first use with the back end's length for it; null for "".
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    // The clip of that name, or null.
    static std::shared_ptr<AudioClip> Find(std::string_view name);
    // Forgets every clip (references elsewhere keep theirs). For tests and reloads.
    static void Clear();
};

}  // namespace engine
