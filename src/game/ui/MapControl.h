#pragma once
// The time-zone map of a level: a wheel of time with one tile per zone of six levels. At the
// end of a zone it presents the liberation of the zone's tile and the king's flight to the next
// one; once every level has been attempted it lets the player spin it to choose a zone.
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class TimeZone;
class KingCounter;

class MapControl : public engine::Behaviour {
    ENGINE_COMPONENT(MapControl)
  public:
    static constexpr int crystalsPerZone = 5;
    static constexpr float zoneAngle = 20.0f;    // degrees between neighbouring zones on the wheel
    static constexpr float wheelRadius = 0.56f;  // in wheel units
    static constexpr float zoneTilt = -18.0f;    // degrees about x
    static constexpr float frontTilt = 8.0f;     // degrees the zone in front sits past the front
    static constexpr float scaleTime = 0.5f;     // seconds of the zone scaler's grow-in
    static constexpr float liberateWait = 2.0f;  // seconds from the liberation to the king's flight

    float wheelOfTimeProgress = 0.0f;          // in zones: 2.5 is half-way between zones 2 and 3
    engine::Ref<engine::GameObject> myPrefab;  // the template this map was made from
    engine::Ref<engine::GameObject> zoneScaler;
    int highlightNo = 0;                 // the zone of the current level
    bool highlightNoCalculated = false;  // use highlightNo as it stands
    std::vector<engine::Ref<TimeZone>> timeZones;
    engine::Ref<KingCounter> alienKingCounter;
    engine::AnimationCurve timeTravelCurveX;
    engine::AnimationCurve timeTravelCurveY;
    engine::AnimationCurve timeTravelCurveZ;
    float travelTime = 2.0f;
    engine::Ref<engine::GameObject> timeTravelPos;
    engine::Ref<engine::GameObject> wheelOfTime;
    engine::AnimationCurve wheelSpinCurve;
    float spinTime = 2.0f;
    float wheelTop = 0.0f;  // colour band edges above the wheel's centre
    float wheelBot = 0.0f;
    engine::Vector3 titleScale{0.5f, 0.5f, 0.5f};
    engine::Vector3 gemSpriteScale{0.025f, 0.025f, 0.025f};
    engine::Vector3 gemCountScale{0.45f, 0.45f, 0.45f};
    bool scalingZoneScaler = false;
    bool scalingUp = false;

    // endofZone: for the presentation after a won zone; else for choosing a zone.
    void SetUpMap(bool endofZone);
    void EndofZoneMap();
    void LevelSelect(float levelProgress);
    void HideMap();
    // Citizens rescued in the zones before the current one.
    int RescuedAtStart() const;
    bool isLastLevel() const;
    std::string CurrentTileName();

    void UnlockUpTo(int unlockUpTo);
    void SetPositions();
    engine::Routine RunMapPresentation();
    engine::Routine ScaleZoneScaler();

    // The zone at an index, or null outside the list.
    TimeZone* Zone(int index) const;

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void CalculateHighlight();
    // The king's stand on a zone's tile, or null.
    engine::GameObject* StandPos(int zone) const;
    engine::Vector3 TravelCurves(float p) const;

    float timer_ = 0.0f;  // the zone scaler's clock
};

}  // namespace game
