#pragma once
// How a component holds a sound clip: a shared handle. In content it is a record naming the
// clip, {"name": "sfx/boop"}, resolved through AudioClipLibrary when loaded.
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class FieldVisitor;

class AudioClipRef {
  public:
    AudioClipRef() = default;
    AudioClipRef(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}
    // The library clip of that name (made on first use).
    static AudioClipRef Named(std::string_view name);

    AudioClip* Get() const { return clip_.get(); }
    AudioClip* operator->() const { return clip_.get(); }
    AudioClip& operator*() const { return *clip_; }
    explicit operator bool() const { return clip_ != nullptr; }
    void Reset() { clip_.reset(); }
    bool operator==(const AudioClipRef& o) const { return clip_ == o.clip_; }

    void VisitFields(FieldVisitor& v);

  private:
    std::shared_ptr<AudioClip> clip_;
};

}  // namespace engine
