#pragma once
// Haptics for machines without a motor: every pulse is kept in order, for tests and reports.
#include <vector>

#include "engine/services/Haptics.h"

namespace engine {

class RecordingHaptics : public Haptics {
  public:
    const std::vector<Type>& played() const { return played_; }
    void Clear() { played_.clear(); }

  protected:
    void Play(Type type) override { played_.push_back(type); }

  private:
    std::vector<Type> played_;
};

}  // namespace engine
