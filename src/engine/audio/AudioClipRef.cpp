#include "engine/audio/AudioClipRef.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

AudioClipRef AudioClipRef::Named(std::string_view name) {
    return AudioClipRef(AudioClipLibrary::Get(name));
}

void AudioClipRef::VisitFields(FieldVisitor& v) {
    // Visitors see the name; a writer that changes it re-points the reference.
    std::string name = clip_ ? clip_->name() : std::string();
    v.Field("name", name);
    if (clip_ ? name != clip_->name() : !name.empty()) clip_ = AudioClipLibrary::Get(name);
}

}  // namespace engine
