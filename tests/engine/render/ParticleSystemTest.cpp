#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {
struct ParticleTest : ::testing::Test {
    Runtime rt;
    GameObject* object = GameObject::Create("sparks");
    ParticleSystem* ps = object->AddComponent<ParticleSystem>();

    void Run(double seconds, double dt = 1.0 / 60) {
        const int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) rt.Step(dt);
    }
    // A system that only emits: long-lived particles, nothing else going on.
    void Steady(float rate) {
        ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->rateOverTime = rate;
        ps->startLifetime = 100;
        ps->duration = 100;
        ps->Play();
    }
};
}  // namespace

TEST_F(ParticleTest, EmitsAtTheRateOverTime) {
    const struct {
        float rate;
        double seconds;
        double dt;
        int expected;
    } cases[] = {
        {10, 1, 1.0 / 60, 10},  {10, 1, 1.0 / 30, 10}, {7, 3, 1.0 / 60, 21}, {60, 1, 1.0 / 60, 60},
        {0.5f, 4, 1.0 / 60, 2}, {0, 2, 1.0 / 60, 0},   {50, 1, 0.02, 50},  // 0.02 as a float is a hair short:
                                                                           // the frames still add up to whole
                                                                           // particles
    };
    for (const auto& c : cases) {
        Steady(c.rate);
        Run(c.seconds, c.dt);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.rate << " per second for " << c.seconds << " s";
    }
}

TEST_F(ParticleTest, PlayingAndPlayOnAwake) {
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    object->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    ps->playOnAwake = false;
    object->SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
    Run(1);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleTest, OneCycleWithoutLoopPlaysUntilItsLastParticleIsGone) {
    ps->Stop();
    ps->loop = false;
    ps->duration = 1;
    ps->rateOverTime = 10;
    ps->startLifetime = 0.5f;
    ps->Play();
    Run(0.5);
    EXPECT_TRUE(ps->isEmitting());
    Run(0.6);
    EXPECT_FALSE(ps->isEmitting()) << "the duration has passed";
    EXPECT_TRUE(ps->isPlaying()) << "its particles are still alive";
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_FLOAT_EQ(ps->time(), 1.0f);
    Run(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutUnlessCleared) {
    Steady(30);
    ps->startLifetime = 0.5f;
    Run(0.25);
    const int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Run(0.1);
    EXPECT_EQ(ps->particleCount(), alive) << "no new ones, none old enough to go";
    Run(0.5);
    EXPECT_EQ(ps->particleCount(), 0);

    Steady(30);
    Run(0.5);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "Clear does not stop";
    Run(0.1);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, BurstsFireOnceEachCycle) {
    ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->rateOverTime = 0;
    ps->startLifetime = 100;
    ps->duration = 1;
    ps->bursts = {{0.0f, 5}, {0.5f, 3}};
    ps->Play();
    rt.Step(1.0 / 60);
    EXPECT_EQ(ps->particleCount(), 5) << "the burst at 0 comes with the first frame";
    Run(0.5);
    EXPECT_EQ(ps->particleCount(), 8);
    Run(0.5);
    EXPECT_EQ(ps->particleCount(), 13) << "the next cycle's burst at 0";
    // A frame longer than a cycle still fires each burst once a cycle.
    rt.Step(2.0);
    EXPECT_EQ(ps->particleCount(), 13 + 2 * 8);
}

TEST_F(ParticleTest, ParticlesMoveAlongTheConeAndLiveTheirLifetime) {
    ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->shapeAngle = 0;
    ps->shapeRadius = 0;
    ps->startSpeed = 2;
    ps->startLifetime = 1;
    ps->startSize = 0.25f;
    ps->startColor = {1, 0.5f, 0, 1};
    object->transform().SetPosition({10, 0, 0});
    object->transform().SetEulerAngles({0, 90, 0});  // +Z of the system is world +X
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle p0 = ps->particles()[0];
    EXPECT_EQ(p0.startSize3D, Vector3(0.25f));
    EXPECT_EQ(p0.startColor, (Color32{255, 128, 0, 255}));
    Run(0.5);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.age(), 0.5f, 1e-4f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(p.position, Vector3(0, 0, 1), 1e-4f))) << "local space";
    EXPECT_TRUE(glm::all(glm::epsilonEqual(ps->WorldPosition(p), Vector3(11, 0, 0), 1e-4f)));
    Run(0.55);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    ps->gravityModifier = 1;
    ps->Emit(1);
    object->transform().SetPosition({0, 0, 0});  // world particles stay behind
    rt.Step(0.5);
    const Particle& w = ps->particles()[0];
    EXPECT_NEAR(w.position.x, 11.0f, 1e-4f);
    EXPECT_NEAR(w.velocity.y, -9.81f * 0.5f, 1e-4f);
}

TEST_F(ParticleTest, ParticlesAreCappedAndCanBeReplaced) {
    ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->maxParticles = 4;
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 4);

    std::vector<Particle> placed(6);
    for (size_t i = 0; i < placed.size(); ++i) {
        placed[i].position = {0, 0, 2.0f * i};
        placed[i].startSize3D = {0.001f, 0.001f, 2};
    }
    ps->SetParticles(placed);
    ASSERT_EQ(ps->particleCount(), 4);
    EXPECT_EQ(ps->particles()[3].position, Vector3(0, 0, 6));
    ps->SetParticles({});
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, PlayStopAndClearReachChildSystems) {
    ps->playOnAwake = false;
    ps->Stop();
    GameObject* child = GameObject::Create("child", &object->transform());
    GameObject* grandchild = GameObject::Create("grandchild", &child->transform());
    auto* c = child->AddComponent<ParticleSystem>();
    auto* g = grandchild->AddComponent<ParticleSystem>();
    ps->Stop();
    EXPECT_FALSE(g->isPlaying());
    ps->Play(false);
    EXPECT_FALSE(c->isPlaying());
    ps->Play();
    EXPECT_TRUE(c->isPlaying());
    EXPECT_TRUE(g->isPlaying());
    g->Emit(3);
    ps->Clear();
    EXPECT_EQ(g->particleCount(), 0);
    ps->Stop();
    EXPECT_FALSE(g->isPlaying());
}

TEST_F(ParticleTest, EmissionLeavesTheGameRandomSequenceAlone) {
    Random::InitState(7);
    const float first[3] = {Random::value(), Random::value(), Random::value()};
    Random::InitState(7);
    Steady(600);
    Run(0.5);
    ps->Emit(50);
    ASSERT_GT(ps->particleCount(), 300);
    for (float expected : first) EXPECT_EQ(Random::value(), expected);
}

TEST_F(ParticleTest, ASeedRepeatsTheEmission) {
    ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->randomSeed = 42;
    ps->Play();
    ps->Emit(1);
    const Vector3 first = ps->particles()[0].velocity;
    ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->Play();
    ps->Emit(1);
    EXPECT_EQ(ps->particles()[0].velocity, first);
}
