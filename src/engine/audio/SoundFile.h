#pragma once
// The sound files clips are played from: "<folder>/<clip name>.wav", 8- or 16-bit PCM, mono or
// stereo. Back ends that cannot or need not decode a file still know its length from its header.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The file of the clip under `folder`, or nullopt when the name could lead out of it (empty,
// absolute, a "." or ".." part, a backslash).
std::optional<std::filesystem::path> SoundFilePath(const std::filesystem::path& folder,
                                                   std::string_view clipName);

// Seconds of sound the WAV file holds, from its header alone: the samples are neither read nor
// decoded. Nullopt for a missing file, anything but a regular file, a format the back ends do not
// play, or a data chunk that runs past the end of the file.
std::optional<float> WavSeconds(const std::filesystem::path& file);

}  // namespace engine
