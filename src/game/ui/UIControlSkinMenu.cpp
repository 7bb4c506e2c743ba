// The skin menu of the interface controller: the chosen-skin pictures and new-skin badges of the
// start panel, and the menu's opening, slot selection, claim and back sequences.
#include <glm/vec2.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/flow/GameControl.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveManager.h"
#include "game/flow/SkinManager.h"
#include "game/level/LevelControl.h"
#include "game/ui/DisplayReward.h"
#include "game/ui/UIControl.h"
#include "game/ui/UITransition.h"

namespace game {

namespace {

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

SkinManager* Skins() {
    return GameControl::skinManager.Get();
}

Skin* SkinOf(SkinType type, int skinNo) {
    SkinManager* skins = Skins();
    return skins ? skins->GetSkin(type, skinNo) : nullptr;
}

int ChosenOf(SkinType type) {
    const SkinManager* skins = Skins();
    const size_t i = static_cast<size_t>(type);
    return skins && i < skins->chosenSkins.size() ? skins->chosenSkins[i] : 0;
}

// The first unlocked skin of the library not yet claimed, or -1.
int FirstNewSkin(SkinType type) {
    const SkinManager* skins = Skins();
    const size_t i = static_cast<size_t>(type);
    if (!skins || i >= skins->skinLibrarys.size()) return -1;
    const std::vector<Skin>& library = skins->skinLibrarys[i].skins;
    for (size_t s = 0; s < library.size(); ++s)
        if (library[s].unlocked && !library[s].claimed) return static_cast<int>(s);
    return -1;
}

DisplayReward* MenuDisplay() {
    const LevelControl* level = GameControl::CurrentLevel();
    return level ? level->displayReward.Get() : nullptr;
}

void SetOverlayCamera(bool on) {
    DisplayReward* display = MenuDisplay();
    if (engine::GameObject* camera = display ? display->overlayCamera.Get() : nullptr) camera->SetActive(on);
}

template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get() : nullptr;
}

}  // namespace

void UIControl::UpdateChosenSkins() {
    auto show = [](const engine::Ref<engine::Image>& picture, SkinType type) {
        engine::Image* image = picture.Get();
        const Skin* skin = SkinOf(type, ChosenOf(type));
        if (image && skin) image->sprite = skin->unlockedImage;
    };
    show(chosenGunImage, SkinType::Gun);
    show(chosenScannerImage, SkinType::Scanner);
}

void UIControl::CheckForNewSkins() {
    if (engine::GameObject* badge = newIndicatorGun.Get()) badge->SetActive(FirstNewSkin(SkinType::Gun) >= 0);
    if (engine::GameObject* badge = newIndicatorScanner.Get())
        badge->SetActive(FirstNewSkin(SkinType::Scanner) >= 0);
}

void UIControl::SetUpSkins(SkinType type) {
    for (size_t i = 0; i < skinMenuImages.size(); ++i) {
        engine::Image* image = skinMenuImages[i].Get();
        if (!image) continue;
        const Skin* skin = SkinOf(type, static_cast<int>(i));
        if (!skin || !skin->unlocked)
            image->sprite = missingSkinImage;
        else
            image->sprite = skin->claimed ? skin->unlockedImage : skin->lockedImage;
        // Unclaimed skins show as silhouettes.
        image->color = skin && skin->claimed ? kWhite : kBlack;
    }
}

void UIControl::SkinSelectInstant(int skinNo) {
    if (UITransition* frame = At(skinMenuSelection, skinNo)) frame->gameObject().SetActive(true);
    const Skin* skin = SkinOf(skinMenuType, skinNo);
    if (engine::Image* colour = At(skinMenuColors, skinNo))
        colour->color = skin && skin->claimed ? claimedColor : unlockedColor;
}

void UIControl::OpenSkinMenu(int skinType) {
    if (uiManagerIsbusy) return;
    if (skinType < 0 || skinType > static_cast<int>(SkinType::Scanner)) {
        engine::Log::Error("OpenSkinMenu: no skin type {0}", skinType);
        return;
    }
    StartRoutine(OpenSkinMenuCR(static_cast<SkinType>(skinType)));
}

// F0: busy, the stand's camera on, the start panel hiding; its hide time is waited. Then the
// slots are laid out, the demonstration set starts growing in and the menu shows; once its show
// time has passed the slot to select runs the selection sequence, which frees the interface.
engine::Routine UIControl::OpenSkinMenuCR(SkinType skinType) {
    uiManagerIsbusy = true;
    skinMenuType = skinType;
    SetOverlayCamera(true);
    HideUIElement(selectTimeZoneButton);
    co_await engine::WaitSeconds(HideUIElement(levelStartUI));

    SetUpSkins(skinMenuType);
    if (DisplayReward* display = MenuDisplay())
        display->StartRoutine(display->DemoObjectsCR(true, skinMenuType, false));
    int slot = ChosenOf(skinMenuType);
    if (const int fresh = FirstNewSkin(skinMenuType); fresh >= 0) {
        slot = fresh;
        SkinSelectInstant(slot);
    }
    co_await engine::WaitSeconds(ShowUIElement(skinMenuUI));
    co_await SkinSelectCR(slot);
}

void UIControl::SkinSelectButton(int skinNo) {
    if (uiManagerIsbusy || skinNo == currentSkinButton) return;
    StartRoutine(SkinSelectCR(skinNo));
}

// The old skin (if any) shrinks off the stand and one more frame passes before the new one grows
// in; the interface is free once the new one stands.
engine::Routine UIControl::SkinSelectCR(int skinNo) {
    uiManagerIsbusy = true;
    const Skin* skin = SkinOf(skinMenuType, skinNo);
    if (!skin || !skin->unlocked) {
        uiManagerIsbusy = false;
        co_return;
    }
    currentSkinButton = skinNo;
    for (int i = 0; i < static_cast<int>(skinMenuSelection.size()); ++i) {
        if (i != skinNo) {
            HideUIElement(skinMenuSelection[static_cast<size_t>(i)]);
            continue;
        }
        if (UITransition* frame = At(skinMenuSelection, i)) frame->gameObject().SetActive(true);
        engine::Image* colour = At(skinMenuColors, i);
        if (skin->claimed) {
            if (colour) colour->color = claimedColor;
            if (SkinManager* skins = Skins()) skins->MenuChooseSkin(skinMenuType, skinNo, false);
            HideUIElement(skinMenuClaimButton);
        } else {
            if (colour) colour->color = unlockedColor;
            if (UITransition* claim = skinMenuClaimButton.Get()) claim->gameObject().SetActive(true);
        }
    }

    if (currentDisplayedSkin >= 0) {
        if (DisplayReward* display = MenuDisplay()) {
            display->PreviewReward(true);
            co_await engine::WaitSeconds(display->HideReward(false));
        }
        co_await engine::NextFrame();
    }
    // Re-read after the waits: the level (and its stand) may have gone.
    skin = SkinOf(skinMenuType, skinNo);
    if (DisplayReward* display = MenuDisplay(); display && skin) {
        co_await engine::WaitSeconds(display->ShowReward(false, skin, skinMenuType));
        if ((display = MenuDisplay())) display->PreviewReward(true);
    }
    currentDisplayedSkin = skinNo;
    uiManagerIsbusy = false;
}

void UIControl::SkinMenuClaim() {
    if (uiManagerIsbusy) return;
    StartRoutine(SkinMenuClaimCR());
}

engine::Routine UIControl::SkinMenuClaimCR() {
    uiManagerIsbusy = true;
    HideUIElement(skinMenuClaimButton);
    const glm::ivec2 offer{static_cast<int>(skinMenuType), currentSkinButton};
    if (SkinManager* skins = Skins()) skins->UnlockClaimSkin(offer, true);
    if (engine::Image* colour = At(skinMenuColors, currentSkinButton)) colour->color = claimedColor;
    if (DisplayReward* display = MenuDisplay()) display->ReactToDecision(true, false, skinMenuType);
    SetUpSkins(skinMenuType);
    SaveManager::SaveSettings();
    co_await engine::WaitSeconds(1.0f);
    co_await engine::NextFrame();
    uiManagerIsbusy = false;
}

void UIControl::SkinMenuBack() {
    if (uiManagerIsbusy) return;
    StartRoutine(SkinMenuBackCR());
}

// The skin on the stand shrinks away first; then the menu hides while the demonstration set
// shrinks, and the start panel comes back once the menu is gone.
engine::Routine UIControl::SkinMenuBackCR() {
    uiManagerIsbusy = true;
    if (currentDisplayedSkin >= 0) {
        if (DisplayReward* display = MenuDisplay()) co_await engine::WaitSeconds(display->HideReward(false));
        currentDisplayedSkin = -1;
    }
    const LevelManager* manager = GameControl::levelManager.Get();
    if (manager && manager->AllLevelsAttempted()) ShowUIElement(selectTimeZoneButton);
    UpdateChosenSkins();
    if (DisplayReward* display = MenuDisplay())
        display->StartRoutine(display->DemoObjectsCR(false, skinMenuType, false));
    co_await engine::WaitSeconds(HideUIElement(skinMenuUI));

    SetOverlayCamera(false);
    CheckForNewSkins();
    uiManagerIsbusy = false;
    co_await engine::WaitSeconds(ShowUIElement(levelStartUI));
}

}  // namespace game
