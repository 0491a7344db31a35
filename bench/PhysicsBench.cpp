// One physics step of a level-like world: a ball in flight, 12 static colliders (6 of them cups
// made of walls, a floor and an inner volume), and the 30 trigger dots of the aiming line moving
// every step. The same world is also built on bare Bullet and stepped side by side, to show what
// the engine adds (carrying transform moves in, writing bodies back, contact diffing and
// notifications, the bounce timing and the sweeps).
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;
constexpr int kDots = 30;
constexpr int kFlight = 60;  // steps before the ball is thrown again
const Vec3 kLaunchFrom(0, 0.5f, 0), kLaunchVelocity(0.3f, 5.5f, 6.5f);
constexpr float kBallRadius = 0.033f, kDotRadius = 0.04f;

struct Box {
    Vec3 position, size;
    bool trigger = false;
};

// Six plain colliders and six cups of six boxes each, in world coordinates.
std::vector<Box> plainBoxes() {
    return {{{0, -0.5f, 5}, {10, 1, 20}},
            {{0, 1, 12}, {10, 2, 0.2f}},
            {{-4, 1, 5}, {0.2f, 2, 20}},
            {{4, 1, 5}, {0.2f, 2, 20}},
            {{-1.5f, 0.2f, 3}, {0.4f, 0.4f, 0.4f}},
            {{1.5f, 0.2f, 3}, {0.4f, 0.4f, 0.4f}}};
}
std::vector<Vec3> cupPlaces() { return {{-1, 0, 5}, {0, 0, 5}, {1, 0, 5}, {-1, 0, 6.5f}, {0, 0, 6.5f}, {1, 0, 6.5f}}; }
std::vector<Box> cupParts() {
    const float w = 0.3f, h = 0.3f, t = 0.02f;
    return {{{0, t / 2, 0}, {w, t, w}},      {{-w / 2, h / 2, 0}, {t, h, w}}, {{w / 2, h / 2, 0}, {t, h, w}},
            {{0, h / 2, -w / 2}, {w, h, t}}, {{0, h / 2, w / 2}, {w, h, t}},  {{0, h * 0.4f, 0}, {w - 2 * t, h * 0.6f, w - 2 * t}, true}};
}

// The aiming line: dot i at an equal time step along an arc whose aim drifts a little each step.
Vec3 dotPosition(int i, long step) {
    const float drift = 0.3f * std::sin(step * 0.05f);
    const Vec3 v(0.2f + drift, 5.5f, 6.3f);
    const float s = 1.15f * i / (kDots - 1);
    return kLaunchFrom + v * s + Vec3(0, -0.5f * 9.81f * s * s, 0);
}

// ---- through the engine ----

struct EngineLevel {
    Engine engine;
    PhysicsWorld* world = nullptr;
    std::vector<Transform*> dots;
    Rigidbody* ball = nullptr;
    long step = 0;

    EngineLevel() {
        auto box = [&](const Box& b, Transform* parent) {
            auto& g = engine.createObject("Box", parent);
            g.transform().setLocalPosition(b.position);
            auto& c = g.addComponent<BoxCollider>();
            c.setSize(b.size);
            c.setTrigger(b.trigger);
        };
        for (const Box& b : plainBoxes()) box(b, nullptr);
        for (const Vec3& at : cupPlaces()) {
            auto& cup = engine.createObject("Cup");
            cup.transform().setPosition(at);
            for (const Box& part : cupParts()) box(part, &cup.transform());
        }
        auto& line = engine.createObject("Dots");
        for (int i = 0; i < kDots; ++i) {
            auto& d = engine.createObject("Dot", &line.transform());
            d.transform().setPosition(dotPosition(i, 0));
            auto& s = d.addComponent<SphereCollider>();
            s.setRadius(kDotRadius);
            s.setTrigger(true);
            dots.push_back(&d.transform());
        }
        auto& b = engine.createObject("Ball");
        b.addComponent<SphereCollider>().setRadius(kBallRadius);
        ball = &b.addComponent<Rigidbody>();
        world = &engine.system<PhysicsWorld>();
        throwBall();
    }
    void throwBall() {
        ball->transform().setPosition(kLaunchFrom);
        ball->setVelocity(kLaunchVelocity);
    }
    void move() {
        ++step;
        for (int i = 0; i < kDots; ++i) dots[i]->setPosition(dotPosition(i, step));
        if (step % kFlight == 0) throwBall();
    }
    void stepOnce() { world->fixedStep(kDt); }
};

// ---- on bare Bullet, the same objects and settings ----

struct RawLevel {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> dots;
    std::unique_ptr<btRigidBody> ball;
    long step = 0;

    static btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }

    RawLevel() {
        world.setForceUpdateAllAabbs(false);
        auto add = [&](std::unique_ptr<btCollisionShape> shape, const Vec3& at, bool trigger) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shape.get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(at)));
            o->setCollisionFlags(trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT
                                         : btCollisionObject::CF_STATIC_OBJECT);
            o->forceActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            world.addCollisionObject(o.get(), trigger ? 16 : 2, trigger ? -1 : (1 | 16));
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(o));
            return objects.back().get();
        };
        auto box = [&](const Box& b, const Vec3& offset) {
            auto s = std::make_unique<btBoxShape>(bt(b.size * 0.5f));
            s->setMargin(std::min(0.04f, 0.25f * std::min({b.size.x, b.size.y, b.size.z}) * 0.5f));
            add(std::move(s), offset + b.position, b.trigger);
        };
        for (const Box& b : plainBoxes()) box(b, Vec3(0));
        for (const Vec3& at : cupPlaces())
            for (const Box& part : cupParts()) box(part, at);
        for (int i = 0; i < kDots; ++i) dots.push_back(add(std::make_unique<btSphereShape>(kDotRadius), dotPosition(i, 0), true));

        auto sphere = std::make_unique<btSphereShape>(kBallRadius);
        btVector3 inertia;
        sphere->calculateLocalInertia(1, inertia);
        ball = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, sphere.get(), inertia));
        ball->setCcdMotionThreshold(kBallRadius);
        ball->setCcdSweptSphereRadius(0.9f * kBallRadius);
        ball->setSleepingThresholds(0.05f, 0.05f);
        world.addRigidBody(ball.get(), 1, -1);
        shapes.push_back(std::move(sphere));
        throwBall();
    }
    ~RawLevel() {
        world.removeRigidBody(ball.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    void throwBall() {
        const btTransform at(btQuaternion::getIdentity(), bt(kLaunchFrom));
        ball->setWorldTransform(at);
        ball->setInterpolationWorldTransform(at);
        ball->setLinearVelocity(bt(kLaunchVelocity));
        ball->setAngularVelocity(btVector3(0, 0, 0));
        ball->activate(true);
    }
    void move() {
        ++step;
        for (int i = 0; i < kDots; ++i) dots[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(dotPosition(i, step))));
        if (step % kFlight == 0) throwBall();
    }
    void stepOnce() { world.stepSimulation(kDt, 0, kDt); }
};

// The game's moves of the dots come before the step and are not timed: what is timed is the step
// as each world takes it (the engine's includes carrying the moves into Bullet).
template <class Level> void BM_PhysicsStep(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 2 * kFlight; ++i) level.move(), level.stepOnce();  // warm the pair caches
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        level.move();
        const auto t0 = Clock::now();
        level.stepOnce();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
}
BENCHMARK(BM_PhysicsStep<EngineLevel>)->Name("BM_PhysicsStep/engine")->UseManualTime()->Repetitions(10)->DisplayAggregatesOnly(true);
BENCHMARK(BM_PhysicsStep<RawLevel>)->Name("BM_PhysicsStep/rawBullet")->UseManualTime()->Repetitions(10)->DisplayAggregatesOnly(true);

// Both worlds stepped in turn within one loop, so drift in the machine hits both alike.
void BM_PhysicsStepOverRawBullet(benchmark::State& state) {
    EngineLevel engineLevel;
    RawLevel raw;
    for (int i = 0; i < 2 * kFlight; ++i) engineLevel.move(), engineLevel.stepOnce(), raw.move(), raw.stepOnce();
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, rawTime{};
    for (auto _ : state) {
        engineLevel.move();
        raw.move();
        const auto t0 = Clock::now();
        engineLevel.stepOnce();
        const auto t1 = Clock::now();
        raw.stepOnce();
        const auto t2 = Clock::now();
        engineTime += t1 - t0;
        rawTime += t2 - t1;
    }
    state.counters["ratio"] = static_cast<double>(engineTime.count()) / static_cast<double>(rawTime.count());
}
BENCHMARK(BM_PhysicsStepOverRawBullet)->Repetitions(10)->DisplayAggregatesOnly(true);

}  // namespace
