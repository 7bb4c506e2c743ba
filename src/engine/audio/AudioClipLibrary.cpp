#include "engine/audio/AudioClipLibrary.h"

#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Clips() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    return clips;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClipLibrary::Find(std::string_view name) {
    auto& clips = Clips();
    auto it = clips.find(name);
    return it != clips.end() ? it->second : nullptr;
}

std::shared_ptr<AudioClip> AudioClipLibrary::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto found = Find(name)) return found;
    auto made = std::make_shared<AudioClip>(std::string(name), AudioBackend::Get().ClipLength(name));
    Clips().emplace(std::string(name), made);
    return made;
}

std::shared_ptr<AudioClip> AudioClipLibrary::Declare(std::string_view name, float length) {
    auto clip = Get(name);
    if (clip) clip->SetLength(length);
    return clip;
}

void AudioClipLibrary::Clear() {
    Clips().clear();
}

}  // namespace engine
