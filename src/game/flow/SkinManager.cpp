#include "game/flow/SkinManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/base/EnumInfo.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/services/Analytics.h"
#include "game/characters/CharacterBody.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SkinManager);

namespace {

std::string SkinTypeName(SkinType type) {
    const std::string_view name = engine::EnumName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

}  // namespace

SkinLibrary* SkinManager::Library(SkinType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(skinLibrarys.size()) ? &skinLibrarys[static_cast<size_t>(i)]
                                                               : nullptr;
}

const SkinLibrary* SkinManager::Library(SkinType type) const {
    return const_cast<SkinManager*>(this)->Library(type);
}

int SkinManager::Chosen(SkinType type) const {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(chosenSkins.size()) ? chosenSkins[static_cast<size_t>(i)] : 0;
}

Skin* SkinManager::GetCurrentSkin(SkinType type) {
    SkinLibrary* library = Library(type);
    if (!library || library->skins.empty()) {
        engine::Log::Error("No {0} Skins", SkinTypeName(type));
        return nullptr;
    }
    std::vector<Skin>& skins = library->skins;
    const int c = Chosen(type);
    if (c > 0 && c < static_cast<int>(skins.size()) && skins[static_cast<size_t>(c)].unlocked)
        return &skins[static_cast<size_t>(c)];
    return &skins[0];
}

Skin* SkinManager::GetSkin(SkinType type, int skinNo) {
    SkinLibrary* library = Library(type);
    if (!library || skinNo < 0 || skinNo >= static_cast<int>(library->skins.size())) return nullptr;
    return &library->skins[static_cast<size_t>(skinNo)];
}

void SkinManager::UnlockClaimSkin(glm::ivec2 offer, bool claimed) {
    const SkinType type = static_cast<SkinType>(offer.x);
    Skin* skin = GetSkin(type, offer.y);
    if (!skin) {
        engine::Log::Error("Offer ({0}, {1}) names no skin", offer.x, offer.y);
        return;
    }
    skin->unlocked = true;
    if (!claimed) return;
    chosenSkins.resize(std::max(chosenSkins.size(), skinLibrarys.size()), 0);
    chosenSkins[static_cast<size_t>(offer.x)] = offer.y;
    skin->claimed = true;
    engine::Analytics::Get().CustomEvent(fmt::format("SkinClaimed_{0}_{1}", SkinTypeName(type), offer.y),
                                         engine::Analytics::BackEnd::Gameplay);
}

void SkinManager::MenuChooseSkin(SkinType type, int skinNo, bool claim) {
    Skin* skin = GetSkin(type, skinNo);
    if (!skin) return;
    if (claim) {
        skin->unlocked = true;
        skin->claimed = true;
    } else if (!skin->claimed) {
        return;
    }
    chosenSkins.resize(std::max(chosenSkins.size(), skinLibrarys.size()), 0);
    chosenSkins[static_cast<size_t>(type)] = skinNo;
}

CharacterBody* SkinManager::GetInside(InsideType insideType) {
    if (insideType == InsideType::Alien) {
        Skin* skin = GetCurrentSkin(SkinType::Alien);
        engine::GameObject* body = skin ? skin->skinPrefab.Get() : nullptr;
        return body ? body->GetComponent<CharacterBody>() : nullptr;
    }
    const int i = static_cast<int>(insideType) - static_cast<int>(InsideType::Human);
    if (i < 0 || i >= static_cast<int>(skeletonSkins.size())) return nullptr;
    return skeletonSkins[static_cast<size_t>(i)].Get();
}

std::vector<bool> SkinManager::SaveUnlocks(SkinType type, bool unlock) const {
    std::vector<bool> flags;
    if (const SkinLibrary* library = Library(type))
        for (const Skin& skin : library->skins) flags.push_back(unlock ? skin.unlocked : skin.claimed);
    return flags;
}

void SkinManager::LoadRewardsFromSave(const std::vector<std::vector<bool>>& loadUnlocks,
                                      const std::vector<std::vector<bool>>& loadClaims,
                                      const std::vector<int>& loadChosenSkins, const std::vector<int>&,
                                      const std::vector<int>&) {
    auto copy = [this](const std::vector<std::vector<bool>>& saved, bool Skin::*flag) {
        for (size_t i = 0; i < saved.size() && i < skinLibrarys.size(); ++i) {
            std::vector<Skin>& skins = skinLibrarys[i].skins;
            for (size_t j = 0; j < skins.size() && j < saved[i].size(); ++j) skins[j].*flag = saved[i][j];
        }
    };
    copy(loadUnlocks, &Skin::unlocked);
    copy(loadClaims, &Skin::claimed);
    chosenSkins = loadChosenSkins;
    // A short saved list chooses skin 0 for the types it lacks, so every type keeps its entry.
    if (chosenSkins.size() < skinLibrarys.size()) chosenSkins.resize(skinLibrarys.size(), 0);
}

void SkinManager::ClaimUnlockedSkins() {
    for (SkinLibrary& library : skinLibrarys)
        for (Skin& skin : library.skins) skin.claimed = skin.unlocked;
}

void SkinManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("skeletonSkins", skeletonSkins);
    v.Field("skinLibrarys", skinLibrarys);
    v.Field("chosenSkins", chosenSkins);
}

}  // namespace game
