#include <gtest/gtest.h>

#include <functional>

#include "PathFields.h"
#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/LogCapture.h"

using engine::Animator;
using engine::AnimatorParameterType;
using engine::LogLevel;
using testing_support::LogCapture;
using testing_support::PathFields;

namespace {

class AnimatorTest : public ::testing::Test {
  protected:
    engine::Runtime rt;
    Animator& anim = *engine::GameObject::Create("Body")->AddComponent<Animator>();
};

// Content declaring the parameters of a person's body.
PathFields BodyDeclarations() {
    PathFields f;
    f.sizes["parameters"] = 4;
    f.values = {
        {"speed", 0.5f},
        {"parameters[0].name", std::string("AnimInt")},
        {"parameters[0].type", std::string("Int")},
        {"parameters[0].defaultInt", 21},
        {"parameters[1].name", std::string("Speed")},
        {"parameters[1].type", std::string("Float")},
        {"parameters[1].defaultFloat", 1.25f},
        {"parameters[2].name", std::string("Force Run")},
        {"parameters[2].type", std::string("Bool")},
        {"parameters[2].defaultBool", true},
        {"parameters[3].name", std::string("Trigger_A")},
        {"parameters[3].type", std::string("Trigger")},
    };
    return f;
}

TEST_F(AnimatorTest, ValuesRoundTripAndUnknownNamesReadAsDefaults) {
    EXPECT_EQ(anim.GetInteger("AnimInt"), 0);
    EXPECT_EQ(anim.GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(anim.GetBool("Force Run"));
    EXPECT_FALSE(anim.GetTrigger("Trigger_A"));
    EXPECT_FALSE(anim.ConsumeTrigger("Trigger_A"));
    anim.ResetTrigger("Trigger_B");
    EXPECT_TRUE(anim.parameterValues().empty()) << "reading or resetting must not create parameters";

    anim.SetInteger("AnimInt", 34);
    anim.SetFloat("Speed", -0.75f);
    anim.SetBool("isWalking", true);
    anim.SetBool("isWalking", false);
    anim.SetTrigger("Trigger_A");
    EXPECT_EQ(anim.GetInteger("AnimInt"), 34);
    EXPECT_EQ(anim.GetFloat("Speed"), -0.75f);
    EXPECT_FALSE(anim.GetBool("isWalking"));
    EXPECT_TRUE(anim.GetTrigger("Trigger_A"));
    EXPECT_FALSE(anim.HasParameter("animint")) << "names are case-sensitive";
    EXPECT_EQ(anim.DescribeParameters(), "AnimInt=34 Speed=-0.75 isWalking=false Trigger_A=set");
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilConsumedOrReset) {
    anim.SetTrigger("Trigger_A");
    anim.SetTrigger("Trigger_A");
    EXPECT_TRUE(anim.GetTrigger("Trigger_A"));
    EXPECT_TRUE(anim.GetTrigger("Trigger_A")) << "reading does not consume";
    EXPECT_TRUE(anim.ConsumeTrigger("Trigger_A"));
    EXPECT_FALSE(anim.ConsumeTrigger("Trigger_A")) << "setting twice is still one shot";
    EXPECT_FALSE(anim.GetTrigger("Trigger_A"));

    anim.SetTrigger("Trigger_B");
    anim.ResetTrigger("Trigger_B");
    EXPECT_FALSE(anim.ConsumeTrigger("Trigger_B"));
    anim.SetTrigger("Trigger_B");
    EXPECT_TRUE(anim.ConsumeTrigger("Trigger_B")) << "a reset trigger can fire again";
}

// One name, one kind: a call of another kind leaves the value alone and warns once for the parameter.
TEST_F(AnimatorTest, ACallOfAnotherKindIsIgnoredWithOneWarning) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> create;
        std::function<void(Animator&)> misuse;  // run twice
        const char* warning;
        std::string after;
    };
    const Case cases[] = {
        {"int set as float", [](Animator& a) { a.SetInteger("AnimInt", 3); },
         [](Animator& a) { a.SetFloat("AnimInt", 9.0f); },
         "Animator on 'Body': parameter 'AnimInt' is of kind Int, not Float; the call is ignored",
         "AnimInt=3"},
        {"float read as int", [](Animator& a) { a.SetFloat("Speed", 1.5f); },
         [](Animator& a) { EXPECT_EQ(a.GetInteger("Speed"), 0); },
         "Animator on 'Body': parameter 'Speed' is of kind Float, not Int; the call is ignored", "Speed=1.5"},
        {"trigger set as bool", [](Animator& a) { a.SetTrigger("Trigger_A"); },
         [](Animator& a) { a.SetBool("Trigger_A", false); },
         "Animator on 'Body': parameter 'Trigger_A' is of kind Trigger, not Bool; the call is ignored",
         "Trigger_A=set"},
        {"trigger read as bool", [](Animator& a) { a.SetTrigger("Trigger_A"); },
         [](Animator& a) { EXPECT_FALSE(a.GetBool("Trigger_A")); },
         "Animator on 'Body': parameter 'Trigger_A' is of kind Trigger, not Bool; the call is ignored",
         "Trigger_A=set"},
        {"bool consumed as trigger", [](Animator& a) { a.SetBool("Force Run", true); },
         [](Animator& a) { EXPECT_FALSE(a.ConsumeTrigger("Force Run")); },
         "Animator on 'Body': parameter 'Force Run' is of kind Bool, not Trigger; the call is ignored",
         "Force Run=true"},
        {"bool fired as trigger", [](Animator& a) { a.SetBool("isDead", false); },
         [](Animator& a) { a.SetTrigger("isDead"); },
         "Animator on 'Body': parameter 'isDead' is of kind Bool, not Trigger; the call is ignored",
         "isDead=false"},
    };
    for (const Case& c : cases) {
        Animator& a = *engine::GameObject::Create("Body")->AddComponent<Animator>();
        c.create(a);
        LogCapture log;
        c.misuse(a);
        c.misuse(a);
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_TRUE(log.HasWarning(c.warning)) << c.what;
        EXPECT_EQ(a.DescribeParameters(), c.after) << c.what;
    }
}

TEST_F(AnimatorTest, ContentDeclaresKindsAndDefaults) {
    anim.SetFloat("Offset", 0.5f);  // set in code before the content arrives
    PathFields f = BodyDeclarations();
    anim.VisitFields(f);
    EXPECT_EQ(anim.speed, 0.5f);
    EXPECT_EQ(anim.DescribeParameters(), "Offset=0.5 AnimInt=21 Speed=1.25 Force Run=true Trigger_A=clear");
    EXPECT_EQ(anim.parameterValues()[1].type, AnimatorParameterType::Int);

    LogCapture log;
    anim.SetFloat("AnimInt", 2.0f);  // declared an int: the declaration fixes the kind
    EXPECT_EQ(anim.GetInteger("AnimInt"), 21);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

    anim.SetInteger("AnimInt", 7);
    anim.SetTrigger("Trigger_A");
    PathFields printer;  // a visit that writes nothing, as printing or copying the source does
    anim.VisitFields(printer);
    EXPECT_EQ(anim.DescribeParameters(), "Offset=0.5 AnimInt=7 Speed=1.25 Force Run=true Trigger_A=set")
        << "a visit keeps the live values";
}

TEST_F(AnimatorTest, ACopyStartsFromTheDeclaredDefaults) {
    PathFields f = BodyDeclarations();
    anim.VisitFields(f);
    anim.SetInteger("AnimInt", 7);

    // A copy is given the fields, not the live values.
    Animator& copy = *engine::GameObject::Create("Copy")->AddComponent<Animator>();
    PathFields g = BodyDeclarations();
    copy.VisitFields(g);
    EXPECT_EQ(copy.GetInteger("AnimInt"), 21);
}

TEST_F(AnimatorTest, BadDeclarationsAreSkippedWithAWarning) {
    PathFields f;
    f.sizes["parameters"] = 3;
    f.values = {
        {"parameters[0].name", std::string("Speed")}, {"parameters[0].defaultFloat", 2.0f},
        {"parameters[1].name", std::string("Speed")}, {"parameters[1].type", std::string("Int")},
        {"parameters[2].type", std::string("Bool")},
    };
    anim.VisitFields(f);
    LogCapture log;
    EXPECT_EQ(anim.GetFloat("Speed"), 2.0f);
    EXPECT_EQ(anim.parameterValues().size(), 1u);
    EXPECT_TRUE(log.HasWarning(
        "Animator on 'Body': parameter 'Speed' is declared twice; the first declaration holds"));
    EXPECT_TRUE(log.HasWarning("Animator on 'Body': parameter 2 has no name; skipped"));
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(AnimatorTest, FieldNamesAreTheContentContract) {
    PathFields f;
    f.sizes["parameters"] = 1;
    anim.VisitFields(f);
    EXPECT_EQ(f.seen,
              (std::vector<std::string>{"speed:float", "parameters:array", "parameters[0]:record",
                                        "parameters[0].name:string", "parameters[0].type:enum",
                                        "parameters[0].defaultFloat:float", "parameters[0].defaultInt:int",
                                        "parameters[0].defaultBool:bool"}));
    auto made = engine::ComponentRegistry::Create("Animator");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeName(), "Animator");
}

TEST_F(AnimatorTest, PlayRecordsTheStatePerLayer) {
    EXPECT_EQ(anim.GetCurrentState(), nullptr);
    anim.Play("Idle");
    anim.Play("Wave", 1, 0.25f);
    anim.Play("Run", -1, 0.5f);
    ASSERT_NE(anim.GetCurrentState(0), nullptr);
    EXPECT_EQ(anim.GetCurrentState(0)->name, "Run");
    EXPECT_EQ(anim.GetCurrentState(0)->normalizedTime, 0.5f);
    ASSERT_NE(anim.GetCurrentState(1), nullptr);
    EXPECT_EQ(anim.GetCurrentState(1)->name, "Wave");
    EXPECT_EQ(anim.GetCurrentState(1)->normalizedTime, 0.25f);
    EXPECT_EQ(anim.GetCurrentState(2), nullptr);

    LogCapture log;
    anim.Play("Jump", -2);
    EXPECT_TRUE(log.HasWarning("Animator on 'Body': no layer -2; Play('Jump') is ignored"));
    EXPECT_EQ(anim.GetCurrentState(-2), nullptr);
}

}  // namespace
