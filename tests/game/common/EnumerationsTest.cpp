// The shared enumerations against the numbers the content is authored with. A wrong number or a
// misspelt name here would silently break every scene that uses it.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "game/common/CharacterAnim.h"
#include "game/common/CharacterStatus.h"
#include "game/common/FacialExpressions.h"
#include "game/common/GameMode.h"
#include "game/common/InsideType.h"
#include "game/common/ScriptedActionStatus.h"
#include "game/common/SkinType.h"
#include "game/common/StopAfterSection.h"

namespace {

template <class E>
struct Row {
    E value;
    std::string_view name;
    int number;
};

// Each row: the enumerator has the number, and the content names map both ways; no extra names.
template <class E>
void ExpectTable(const std::vector<Row<E>>& rows) {
    static_assert(sizeof(E) == 4, "stored as a 32-bit integer");
    EXPECT_EQ(std::size(engine::EnumInfo<E>::entries), rows.size());
    for (const auto& row : rows) {
        EXPECT_EQ(static_cast<int>(row.value), row.number) << row.name;
        EXPECT_EQ(engine::EnumName(row.value), row.name) << row.number;
        EXPECT_EQ(engine::EnumFromName<E>(row.name), row.value) << row.name;
        EXPECT_EQ(engine::EnumFromNumber<E>(row.number), row.value) << row.name;
    }
}

TEST(Enumerations, GameMode) {
    using M = game::GameMode;
    ExpectTable<M>({{M::Finished, "Finished", 0},
                    {M::StopControls, "StopControls", 1},
                    {M::Scanning, "Scanning", 2},
                    {M::Shooting, "Shooting", 3},
                    {M::ChoosingLevel, "ChoosingLevel", 4}});
}

TEST(Enumerations, StopAfterSection) {
    using S = game::StopAfterSection;
    ExpectTable<S>({{S::Never, "Never", 0}, {S::Always, "Always", 1}, {S::By_Section, "By_Section", 2}});
}

TEST(Enumerations, SkinTypeAndInsideType) {
    using S = game::SkinType;
    ExpectTable<S>({{S::Alien, "Alien", 0}, {S::Gun, "Gun", 1}, {S::Scanner, "Scanner", 2}});
    using I = game::InsideType;
    ExpectTable<I>({{I::AlienKing, "AlienKing", 0},
                    {I::Alien, "Alien", 1},
                    {I::Human, "Human", 2},
                    {I::Infected_Head, "Infected_Head", 3}});
}

TEST(Enumerations, CharacterStatus) {
    using S = game::CharacterStatus;
    ExpectTable<S>({{S::Default, "Default", 0},
                    {S::Cowering, "Cowering", 1},
                    {S::Escaping, "Escaping", 2},
                    {S::Attacking, "Attacking", 3},
                    {S::Recovering, "Recovering", 4},
                    {S::BeingShot, "BeingShot", 5},
                    {S::Dead, "Dead", 6}});
}

TEST(Enumerations, FacialExpressions) {
    using F = game::FacialExpressions;
    ExpectTable<F>({{F::Frowning, "Frowning", 0},
                    {F::Grinning, "Grinning", 1},
                    {F::Shocked, "Shocked", 2},
                    {F::Smiling, "Smiling", 3},
                    {F::Smug, "Smug", 4},
                    {F::Worried, "Worried", 5},
                    {F::Zapped, "Zapped", 6},
                    {F::Angry, "Angry", 7},
                    {F::Sleep, "Sleep", 8}});
}

TEST(Enumerations, ScriptedActionStatus) {
    using S = game::ScriptedActionStatus;
    ExpectTable<S>({{S::run, "run", 0}, {S::pause, "pause", 1}, {S::stop, "stop", 2}});
}

TEST(Enumerations, CharacterAnimHasAllSixtyFiveNumbers) {
    using A = game::CharacterAnim;
    ExpectTable<A>({
        {A::Idle, "Idle", 0},
        {A::Movement, "Movement", 1},
        {A::StandTalk, "StandTalk", 2},
        {A::DanceClap, "DanceClap", 3},
        {A::Dance0Mirror, "Dance0Mirror", 4},
        {A::Electrify, "Electrify", 5},
        {A::Electric_Death, "Electric_Death", 6},
        {A::Duck, "Duck", 7},
        {A::DrawGun, "DrawGun", 8},
        {A::DanceHandsUp, "DanceHandsUp", 9},
        {A::DanceWiggle, "DanceWiggle", 10},
        {A::StandingOvation, "StandingOvation", 11},
        {A::Go_Away, "Go_Away", 12},
        {A::Sit_Nod, "Sit_Nod", 13},
        {A::Carry_Object, "Carry_Object", 14},
        {A::Stand_Arguing, "Stand_Arguing", 15},
        {A::Sit_Meditate, "Sit_Meditate", 16},
        {A::Surprise, "Surprise", 17},
        {A::Shoot_Bow, "Shoot_Bow", 18},
        {A::Sitting_Back, "Sitting_Back", 19},
        {A::Surprise_Mirror, "Surprise_Mirror", 20},
        {A::Floating, "Floating", 21},
        {A::Sit_LessNod, "Sit_LessNod", 22},
        {A::Hold_Torch, "Hold_Torch", 23},
        {A::StandAngry, "StandAngry", 24},
        {A::Hold_Torch_Mirror, "Hold_Torch_Mirror", 25},
        {A::Floating_Falling, "Floating_Falling", 26},
        {A::Jab_Cross_Fast, "Jab_Cross_Fast", 27},
        {A::Listen_Music, "Listen_Music", 28},
        {A::Knock_Back, "Knock_Back", 29},
        {A::Pushing, "Pushing", 30},
        {A::Crouch, "Crouch", 31},
        {A::Kip_Up, "Kip_Up", 32},
        {A::Get_Up_Stand, "Get_Up_Stand", 33},
        {A::Get_Up_Fail, "Get_Up_Fail", 34},
        {A::Sneak, "Sneak", 35},
        {A::Stand_Laugh, "Stand_Laugh", 36},
        {A::Shield, "Shield", 37},
        {A::Stand_Laugh_Still, "Stand_Laugh_Still", 38},
        {A::Wave, "Wave", 39},
        {A::Swing_Rope, "Swing_Rope", 40},
        {A::Die_Knees, "Die_Knees", 41},
        {A::LookAround, "LookAround", 42},
        {A::SlashIn, "SlashIn", 43},
        {A::SlashOut, "SlashOut", 44},
        {A::Hang_On, "Hang_On", 45},
        {A::Stop, "Stop", 46},
        {A::Goal_Keep, "Goal_Keep", 47},
        {A::Surf, "Surf", 48},
        {A::UnSurf, "UnSurf", 49},
        {A::Fanning, "Fanning", 50},
        {A::Pull_Up, "Pull_Up", 51},
        {A::Hold_Up, "Hold_Up", 52},
        {A::Horse_Lance, "Horse_Lance", 53},
        {A::Rigid_Idle, "Rigid_Idle", 54},
        {A::Surf_Mirror, "Surf_Mirror", 55},
        {A::UnSurf_Mirror, "UnSurf_Mirror", 56},
        {A::Hold_Up_Mirror, "Hold_Up_Mirror", 57},
        {A::Shoot_Out_Idle, "Shoot_Out_Idle", 58},
        {A::Sit_Type, "Sit_Type", 59},
        {A::Push_Button_Stand, "Push_Button_Stand", 60},
        {A::Rigid_Pose, "Rigid_Pose", 61},
        {A::Fast_Bow, "Fast_Bow", 62},
        {A::Boomerang_Bang, "Boomerang_Bang", 63},
        {A::Boomerang_Bang_Mirror, "Boomerang_Bang_Mirror", 64},
    });
}

}  // namespace
