/*
 * Drives a face by swapping materials on its mesh. The current expression picks a row of a fixed
 * table, and blinking and talking read that row each time they change something, so a new
 * expression takes effect in both at once. Update runs the two as separate timers, each comparing
 * the clock with its own next due time. Every swap goes through ChangeMaterial, which also handles
 * faces that have only a mouth.
 */
#include "game/characters/FaceControl.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FaceControl);

namespace {

using Mat = engine::MaterialRef FaceControl::*;

// The materials of one expression. A null stop mouth leaves the mouth as it is.
struct Look {
    // These are pointers to members, not materials, so one table serves every face and this->*
    // picks that face's own material.
    Mat eyes;
    Mat mouth;       // shown by ChangeExpression
    Mat stopMouth;   // when talking stops
    Mat closeMouth;  // when a talking flap closes
    Mat openMouth;   // when a talking flap opens
};

// Rows are indexed by the value of FacialExpressions, so their order must follow the enum. Zapped
// and Sleep use the same mouth for open and closed, so talking does not visibly move it.
constexpr Look kLooks[] = {
    // Frowning
    {&FaceControl::MatEyeOpen, &FaceControl::MatMouthFrown, &FaceControl::MatMouthFrown,
     &FaceControl::MatMouthFrown, &FaceControl::MatMouthOpenSad},
    // Grinning
    {&FaceControl::MatEyeOpen, &FaceControl::MatMouthGrin, &FaceControl::MatMouthGrin,
     &FaceControl::MatMouthGrin, &FaceControl::MatMouthOpenHappy},
    // Shocked
    {&FaceControl::MatEyeShocked, &FaceControl::MatMouthOpenSad, &FaceControl::MatMouthOpenSad,
     &FaceControl::MatMouthFrown, &FaceControl::MatMouthOpenSad},
    // Smiling
    {&FaceControl::MatEyeOpen, &FaceControl::MatMouthSmile, &FaceControl::MatMouthSmile,
     &FaceControl::MatMouthSmile, &FaceControl::MatMouthOpenHappy},
    // Smug
    {&FaceControl::MatEyeSmugCat, &FaceControl::MatMouthSmugCat, &FaceControl::MatMouthSmugCat,
     &FaceControl::MatMouthSmugCat, &FaceControl::MatMouthOpenHappy},
    // Worried
    {&FaceControl::MatEyeWorried, &FaceControl::MatMouthFrown, &FaceControl::MatMouthFrown,
     &FaceControl::MatMouthFrown, &FaceControl::MatMouthOpenSad},
    // Zapped
    {&FaceControl::MatEyeZapped, &FaceControl::MatMouthOpenSad, &FaceControl::MatMouthOpenSad,
     &FaceControl::MatMouthOpenSad, &FaceControl::MatMouthOpenSad},
    // Angry
    {&FaceControl::MatEyeAngry, &FaceControl::MatMouthFrown, &FaceControl::MatMouthFrown,
     &FaceControl::MatMouthFrown, &FaceControl::MatMouthOpenSad},
    // Sleep
    {&FaceControl::MatEyeClosed, &FaceControl::MatMouthOpenSad, nullptr, &FaceControl::MatMouthOpenSad,
     &FaceControl::MatMouthOpenSad},
};

const Look& LookOf(FacialExpressions e) {
    // A negative value turns into a huge index here, so it falls back to Smiling just like one
    // past the end of the table.
    const auto i = static_cast<size_t>(e);
    return kLooks[i < std::size(kLooks) ? i : static_cast<size_t>(FacialExpressions::Smiling)];
}

}  // namespace

void FaceControl::Awake() {
    meshRend = gameObject().GetComponent<engine::MeshRenderer>();
    // The face carries on without a renderer: the timers still run, but ChangeMaterial returns
    // early.
    if (!meshRend) engine::Log::Error("MeshRenderer missing on face");
}

void FaceControl::Start() {
    // The random first delay keeps faces created together from blinking in step.
    nextBlink = engine::Time::time() + engine::Random::Range(blinkRange.x, blinkRange.y);
}

void FaceControl::Update() {
    const float now = engine::Time::time();
    if (!mouthOnly) BlinkStep(now);
    TalkStep(now);
}

// nextBlink has two uses: with the eyes open it is when they shut, with the eyes shut it is when
// they reopen. With the default times, eyes shut at 10.0 s reopen from 10.1 s and shut again 3 to
// 4 s after that.
void FaceControl::BlinkStep(float now) {
    if (currentExpression == FacialExpressions::Zapped) return;  // zapped eyes never blink
    if (now < nextBlink) return;
    if (blinking) {
        // The eyes are looked up at reopening, so an expression changed during the blink gets its
        // own eyes back.
        ChangeMaterial(remapMaterial[0], this->*LookOf(currentExpression).eyes);
        blinking = false;
        nextBlink = now + engine::Random::Range(blinkRange.x, blinkRange.y);
    } else {
        ChangeMaterial(remapMaterial[0], MatEyeClosed);
        blinking = true;
        nextBlink = now + blinkTime;
    }
}

void FaceControl::TalkStep(float now) {
    if (!talking || now < nextTalk) return;
    const Look& look = LookOf(currentExpression);
    // mouthOpen holds the state before this flap, so an open mouth gets the closed material and
    // the other way round.
    ChangeMaterial(remapMaterial[1], this->*(mouthOpen ? look.closeMouth : look.openMouth));
    mouthOpen = !mouthOpen;
    nextTalk = now + engine::Random::Range(talkingRange.x, talkingRange.y);
}

// Sets eyes and mouth at once, even in the middle of a blink or a flap. Talking is not stopped:
// the next flap keeps its due time and opens the new expression's mouth.
void FaceControl::ChangeExpression(FacialExpressions newExpression) {
    const Look& look = LookOf(newExpression);
    ChangeMaterial(remapMaterial[0], this->*look.eyes);
    ChangeMaterial(remapMaterial[1], this->*look.mouth);
    currentExpression = newExpression;
    mouthOpen = false;
}

void FaceControl::StartStopTalking(bool talk) {
    mouthOpen = false;
    talking = talk;
    if (talk) {
        // Due at once, so the next TalkStep opens the mouth without a first random pause.
        nextTalk = engine::Time::time();
        return;
    }
    // Sleep has no stop mouth, so its mouth stays as the last swap left it.
    if (Mat stop = LookOf(currentExpression).stopMouth) ChangeMaterial(remapMaterial[1], this->*stop);
}

void FaceControl::ChangeMaterial(int faceMatArrayPos, const engine::MaterialRef& newMat) {
    engine::MeshRenderer* renderer = meshRend.Get();
    if (!renderer) return;
    if (mouthOnly) {
        // The test sees the slot after remapping, so remapMaterial[1] has to stay 1 on a
        // mouth-only face or its mouth would no longer change.
        if (faceMatArrayPos == 1) renderer->SetSharedMaterial(size_t{0}, newMat);
        return;
    }
    // A negative entry in remapMaterial leaves that part of the face untouched.
    if (faceMatArrayPos < 0) return;
    renderer->SetSharedMaterial(static_cast<size_t>(faceMatArrayPos), newMat);
}

void FaceControl::VisitFields(engine::FieldVisitor& v) {
    v.Field("mouthOnly", mouthOnly);
    v.Field("blinkRange", blinkRange);
    v.Field("blinkTime", blinkTime);
    v.Field("blinking", blinking);
    v.Field("nextBlink", nextBlink);
    v.Field("talking", talking);
    v.Field("talkingRange", talkingRange);
    v.Field("nextTalk", nextTalk);
    v.Field("mouthOpen", mouthOpen);
    v.Field("currentExpression", currentExpression);
    v.Field("MatEyeClosed", MatEyeClosed);
    v.Field("MatEyeOpen", MatEyeOpen);
    v.Field("MatEyeShocked", MatEyeShocked);
    v.Field("MatEyeSmugCat", MatEyeSmugCat);
    v.Field("MatEyeWorried", MatEyeWorried);
    v.Field("MatEyeZapped", MatEyeZapped);
    v.Field("MatEyeAngry", MatEyeAngry);
    v.Field("MatNoseStandard", MatNoseStandard);
    v.Field("MatMouthFrown", MatMouthFrown);
    v.Field("MatMouthGrin", MatMouthGrin);
    v.Field("MatMouthOpenHappy", MatMouthOpenHappy);
    v.Field("MatMouthOpenSad", MatMouthOpenSad);
    v.Field("MatMouthSmile", MatMouthSmile);
    v.Field("MatMouthSmugCat", MatMouthSmugCat);
    v.Field("meshRend", meshRend);
    v.Field("remapMaterial", remapMaterial);
}

}  // namespace game
