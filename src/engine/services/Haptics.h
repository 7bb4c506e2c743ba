#pragma once
// Haptic feedback. The game calls the static operations; they reach the installed back end only
// while haptics are switched on.
#include <memory>

namespace engine {

class Haptics {
  public:
    enum class Type { LightImpact, MediumImpact, HeavyImpact, LongVibration };

    virtual ~Haptics() = default;

    static void LightImpact() { Send(Type::LightImpact); }
    static void MediumImpact() { Send(Type::MediumImpact); }
    static void HeavyImpact() { Send(Type::HeavyImpact); }
    static void LongVibration() { Send(Type::LongVibration); }

    // On by default; off, nothing reaches the back end.
    static void SetActive(bool on);
    static bool IsActive();

    // The back end: a RecordingHaptics until another is set; null restores that default.
    static Haptics& Get();
    static std::unique_ptr<Haptics> Set(std::unique_ptr<Haptics> haptics);

  protected:
    virtual void Play(Type type) = 0;

  private:
    static void Send(Type type);
};

}  // namespace engine
