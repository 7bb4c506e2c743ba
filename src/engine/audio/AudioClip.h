#pragma once
// A sound asset, known by name. The engine needs only its length, to tell when a playing sound
// has ended; the back end finds the samples by the name.
#include <string>

namespace engine {

class AudioClip {
  public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds at pitch 1
    void SetLength(float seconds) { length_ = seconds; }

  private:
    std::string name_;
    float length_;
};

}  // namespace engine
