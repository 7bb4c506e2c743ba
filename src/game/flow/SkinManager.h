#pragma once
// The skin libraries (alien body, gun, scanner), the player's choice of each, and the bodies
// shown inside humans and infected people.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/common/InsideType.h"
#include "game/common/SkinType.h"
#include "game/flow/SkinLibrary.h"

namespace game {

class CharacterBody;

class SkinManager : public engine::Behaviour {
    ENGINE_COMPONENT(SkinManager)
  public:
    using SkinType = game::SkinType;
    using InsideType = game::InsideType;

    // Entry 0 inside humans (a skeleton), entry 1 inside infected heads.
    std::vector<engine::Ref<CharacterBody>> skeletonSkins;
    // Indexed by SkinType.
    std::vector<SkinLibrary> skinLibrarys{SkinLibrary(SkinType::Alien), SkinLibrary(SkinType::Gun),
                                          SkinLibrary(SkinType::Scanner)};
    std::vector<int> chosenSkins = std::vector<int>(3, 0);  // per SkinType

    // The chosen skin when it is unlocked (and not skin 0), else skin 0; null with an error line
    // when the library has no skins.
    Skin* GetCurrentSkin(SkinType type);
    // Null outside the library.
    Skin* GetSkin(SkinType type, int skinNo);
    // offer = (skin type, skin number). Unlocks the skin; a claim also claims and chooses it and
    // reports it to analytics. Saves nothing.
    void UnlockClaimSkin(glm::ivec2 offer, bool claimed);
    // Chooses a claimed skin; with claim, unlocks and claims it first.
    void MenuChooseSkin(SkinType type, int skinNo, bool claim);
    // The body template to copy inside a person; null for the Alien King, which brings its own.
    CharacterBody* GetInside(InsideType insideType);
    // One flag per skin in library order: unlocked (unlock) or claimed.
    std::vector<bool> SaveUnlocks(SkinType type, bool unlock) const;
    // Copies the saved flags, per type, over the first skins of each library (as many as both
    // have); the saved choices replace the manager's. The reward arrays are not used.
    void LoadRewardsFromSave(const std::vector<std::vector<bool>>& loadUnlocks,
                             const std::vector<std::vector<bool>>& loadClaims,
                             const std::vector<int>& loadChosenSkins, const std::vector<int>& loadNextReward,
                             const std::vector<int>& loadNextRewardProgress);
    // At start-up: every unlocked skin becomes claimed, every locked one unclaimed.
    void ClaimUnlockedSkins();

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    SkinLibrary* Library(SkinType type);
    const SkinLibrary* Library(SkinType type) const;
    int Chosen(SkinType type) const;
};

}  // namespace game
