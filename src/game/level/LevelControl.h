#pragma once
// The one controller of a level scene: what the level holds, the per-section registries of
// targets, the aliens-left count, section completion, and the routing of zaps and misses.
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/Section.h"

namespace game {

class CameraControl;
class PlayerCharacter;
class Scanner;
class Gun;
class ChangeTool;
class DisplayReward;
class MapControl;

class LevelControl : public engine::Behaviour {
    ENGINE_COMPONENT(LevelControl)
  public:
    LevelControl();

    int testSection = 0;  // authoring aid; not read at run time
    bool isActionLevel = false;
    engine::Ref<CameraControl> levelCamera;
    engine::Ref<engine::GameObject> levelLighting;
    engine::Ref<PlayerCharacter> levelPlayer;
    engine::Ref<Scanner> levelScanner;
    engine::Ref<Gun> levelGun;
    engine::Ref<ChangeTool> changeTool;
    float defaultMoveSpeed = 3.0f;
    int rescueCounter = 0;
    std::vector<Section> sections;               // one empty section by default
    std::vector<engine::Vector4> noZapMoveZone;  // x from v.x to v.z, z from v.y to v.w
    engine::Ref<DisplayReward> displayReward;    // the reward stands of the victory screen
    engine::Ref<MapControl> mapControl;          // the time-zone map; swapped for the campaign's at start
    bool applyPortalLayerVisibility = false;
    int defaultZoneNo = 0;

    int currentSection() const { return currentSection_; }

    void SetUpSection();

    void RegisterCharacter(const std::vector<engine::Ref<engine::GameObject>>& colliders,
                           Character* attachedCharacter, int sectionNo);
    void RegisterShootableObject(const std::vector<engine::Ref<engine::GameObject>>& colliders,
                                 ShootableObject* attachedJammer, int sectionNo);
    void RegisterCollectable(engine::GameObject* gameObject, Collectable* attachedCollectable, int sectionNo);
    Collectable* GetCollectableFromList(engine::GameObject* collectedGO) const;
    void RemoveCollectableFromList(Collectable* collectable);

    int CountAliensLeft(bool toBeZapped) const;
    void CheckAliensLeft(bool toBeZapped);
    engine::Routine SectionCompleted();

    void GunHit(engine::GameObject* hitGO, engine::Vector3 hitPoint);
    engine::Routine GunHitCR(engine::GameObject* hitGO, engine::Vector3 hitPoint);
    void GunMiss(engine::Vector3 missPos);
    engine::Routine SwapTool();

    void AbducteeRescued();
    bool ScannerJammed() const;
    void PortalLayerVisibility(bool throughPortal);

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine StartCR();
    // Puts the chosen funnel's campaign map in place of a missing map or one from another template.
    void ReplaceMap(engine::GameObject* campaignMap);
    // The section being played, or null once the last one is done.
    const Section* Current() const;

    int currentSection_ = 0;
};

}  // namespace game
