// Cost of one fixed step of the 2D physics for a level-sized world: a 26 by 26 map of static
// blocks, tanks pushing against walls and bullets flying through block rows, with every
// begin-contact dispatched to a listener.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactListener2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace {

using namespace engine;

// Shared by the simulation and the scripted movement, so a velocity is in units per second in both
// worlds.
constexpr float Step = 1.0f / 60.0f;
constexpr int MapSize = 26;

// Sits on every box, blocks included, so that dispatched contacts have a receiver that does almost
// no work of its own.
class HitCounter final : public Component, public ContactListener2D {
public:
    void OnTriggerEnter2D(BoxCollider&) override { ++hits; }
    void OnCollisionEnter2D(BoxCollider&) override { ++hits; }
    int hits = 0;
};

// The transform is borrowed from a scene object, so a Mover is usable only until the scene is
// reset.
struct Mover {
    Transform* transform;
    Vector2 velocity;
};

struct Level {
    std::vector<Mover> tanks;
    std::vector<Mover> bullets;
    int blocks = 0;
};

// Makes one box of the engine-side world with its collider centred on the body. The depth follows
// the height (y = 3 gives z = 0.03) and is carried along by MoveAll, which changes only x and y.
GameObject& MakeBox(const char* name, BodyType type, Vector2 position, Vector2 size, bool trigger) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().SetPosition({position.x, position.y, position.y * 0.01f});
    object.AddComponent<Body>(BodyDef{type});
    object.AddComponent<BoxCollider>(size, Vector2{0.0f, 0.0f}, trigger);
    object.AddComponent<HitCounter>();
    return object;
}

// Builds the scene from a clean state, since the scene and the physics settings are static and
// would otherwise carry over from an earlier run. The placement formulas are repeated in
// BM_RawBox2DStep and must be changed in both places, or the two timings no longer compare.
Level BuildLevel(int tanks, int bullets) {
    SceneManager::ResetForTests();
    Physics2D::ResetSettings();
    Physics2D::SetSimulationMode(SimulationMode2D::Script);
    Physics2D::SetGravity({0.0f, 0.0f});
    Level level;
    // Rows of blocks every third row, with a gap every third column; corridors between them.
    for (int y = 0; y < MapSize; y += 3) {
        for (int x = 0; x < MapSize; ++x) {
            // Leaves columns 1, 4, ... 25 open: 17 blocks in each of 9 rows, 153 in all.
            if (x % 3 != 1) {
                MakeBox("block", BodyType::Static, {static_cast<float>(x), static_cast<float>(y)}, {1.0f, 1.0f}, false);
                ++level.blocks;
            }
        }
    }
    for (int i = 0; i < tanks; ++i) {
        // Centred in a corridor two cells high; 1.84 wide tanks graze the walls above and below.
        const float y = 3.0f * static_cast<float>(i % 8) + 1.5f;
        // Steps of 5 modulo 22 spread the tanks over x = 2 to 23, inside the turning limits of
        // MoveAll. Tank 5 gets 25 % 22 = 3, so x = 5, and y = 3 * 5 + 1.5 = 16.5.
        const float x = 2.0f + static_cast<float>((i * 5) % 22);
        GameObject& tank = MakeBox("tank", BodyType::Dynamic, {x, y}, {1.84f, 1.84f}, false);
        level.tanks.push_back({&tank.GetTransform(), {(i % 2 == 0) ? 3.0f : -3.0f, 0.0f}});
    }
    for (int i = 0; i < bullets; ++i) {
        // 7 and 26 share no factor, so the first 26 bullets get a column each; bullet 26 starts
        // again at column 0. Those in an open column meet no block on their way.
        const float x = static_cast<float>((i * 7) % MapSize);
        GameObject& bullet = MakeBox("bullet", BodyType::Dynamic, {x, 1.5f}, {0.3f, 0.3f}, true);
        level.bullets.push_back({&bullet.GetTransform(), {0.0f, (i % 2 == 0) ? 8.0f : -8.0f}});
    }
    // Takes the first step here, so the work on freshly placed boxes stays out of the timed loop.
    Physics2D::Simulate(Step);
    return level;
}

// Script moves every mover, as the hero input, strategies and bullets do each step.
void MoveAll(std::vector<Mover>& movers) {
    for (Mover& mover : movers) {
        Vector3 p = mover.transform->Position();
        p.x += mover.velocity.x * Step;
        p.y += mover.velocity.y * Step;
        // A mover past a limit is still placed there and only turns round: at 3 units per second,
        // 23.98 becomes 24.03, flips, and the next step brings it back to 23.98. Flipping a zero
        // speed changes nothing, so bullets in columns 0 and 25 keep flying straight although they
        // are outside the x range.
        if (p.x < 1.0f || p.x > MapSize - 2.0f) {
            mover.velocity.x = -mover.velocity.x;
        }
        if (p.y < 0.0f || p.y > MapSize - 1.0f) {
            mover.velocity.y = -mover.velocity.y;
        }
        mover.transform->SetPosition(p);
    }
}

// Sums the engine's own profile over all steps and reports averages. The movement by MoveAll is
// part of the benchmark's time but of none of the four profile parts, so these add up to less than
// the total.
void RunSteps(benchmark::State& state, Level& level) {
    double contacts = 0.0;
    double syncIn = 0.0, step = 0.0, syncOut = 0.0, dispatch = 0.0;
    for (auto _ : state) {
        MoveAll(level.tanks);
        MoveAll(level.bullets);
        Physics2D::Simulate(Step);
        // Read right after Simulate, because it describes the latest step only.
        const StepProfile2D& profile = Physics2D::LastStepProfile();
        contacts += profile.contacts;
        syncIn += profile.syncIn;
        step += profile.step;
        syncOut += profile.syncOut;
        dispatch += profile.dispatch;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["blocks"] = level.blocks;
    state.counters["contacts/step"] = contacts / n;
    // The factor of 1000 turns the profile's milliseconds into the microseconds of the counter's
    // name.
    state.counters["syncIn_us"] = 1000.0 * syncIn / n;
    state.counters["box2d_us"] = 1000.0 * step / n;
    state.counters["syncOut_us"] = 1000.0 * syncOut / n;
    state.counters["dispatch_us"] = 1000.0 * dispatch / n;
}

// A full level: the map, the hero and enemies, and their bullets.
void BM_LevelStep(benchmark::State& state) {
    Level level = BuildLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    RunSteps(state, level);
    SceneManager::ResetForTests();
}
// The pairs are tanks and bullets; {0, 0} gives the cost of the static map alone.
BENCHMARK(BM_LevelStep)->Args({0, 0})->Args({5, 10})->Args({12, 40})->Unit(benchmark::kMicrosecond);

// The peer: the same world in bare Box2D, movers placed with SetTransform, begin-contacts
// counted in the callback. The ratio to BM_LevelStep is what our layer costs.
class CountingListener final : public b2ContactListener {
public:
    // Box2D calls this from within Step when two fixtures begin to touch, sensors included.
    void BeginContact(b2Contact*) override { ++hits; }
    int hits = 0;
};

void BM_RawBox2DStep(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, 0.0f));
    // Sleeping bodies are left out of the solver, which would make later steps cheaper than the
    // first ones.
    world.SetAllowSleeping(false);
    CountingListener listener;
    world.SetContactListener(&listener);
    const auto make = [&](b2BodyType type, Vector2 p, Vector2 size, bool sensor) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(p.x, p.y);
        def.fixedRotation = true;
        def.gravityScale = 0.0f;
        def.allowSleep = false;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        // SetAsBox takes half extents: a 1.84 wide tank passes 0.92.
        shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.friction = 0.0f;
        fixture.isSensor = sensor;
        // CreateFixture copies the shape, so the local one may go out of scope.
        body->CreateFixture(&fixture);
        return body;
    };
    for (int y = 0; y < MapSize; y += 3) {
        for (int x = 0; x < MapSize; ++x) {
            if (x % 3 != 1) {
                make(b2_staticBody, {static_cast<float>(x), static_cast<float>(y)}, {1.0f, 1.0f}, false);
            }
        }
    }
    struct RawMover {
        b2Body* body;
        Vector2 velocity;
    };
    std::vector<RawMover> movers;
    const int tanks = static_cast<int>(state.range(0));
    const int bullets = static_cast<int>(state.range(1));
    for (int i = 0; i < tanks; ++i) {
        const Vector2 p{2.0f + static_cast<float>((i * 5) % 22), 3.0f * static_cast<float>(i % 8) + 1.5f};
        movers.push_back({make(b2_dynamicBody, p, {1.84f, 1.84f}, false), {(i % 2 == 0) ? 3.0f : -3.0f, 0.0f}});
    }
    for (int i = 0; i < bullets; ++i) {
        const Vector2 p{static_cast<float>((i * 7) % MapSize), 1.5f};
        movers.push_back({make(b2_dynamicBody, p, {0.3f, 0.3f}, true), {0.0f, (i % 2 == 0) ? 8.0f : -8.0f}});
    }
    // Same untimed first step as in BuildLevel; 8 and 20 are the velocity and position iterations.
    world.Step(Step, 8, 20);
    for (auto _ : state) {
        for (RawMover& mover : movers) {
            b2Vec2 p = mover.body->GetPosition();
            p.x += mover.velocity.x * Step;
            p.y += mover.velocity.y * Step;
            if (p.x < 1.0f || p.x > MapSize - 2.0f) {
                mover.velocity.x = -mover.velocity.x;
            }
            if (p.y < 0.0f || p.y > MapSize - 1.0f) {
                mover.velocity.y = -mover.velocity.y;
            }
            // Places the body directly, without giving it a velocity; the contacts that result are
            // found in the next Step.
            mover.body->SetTransform(p, 0.0f);
        }
        world.Step(Step, 8, 20);
    }
    benchmark::DoNotOptimize(listener.hits);
}
// Same pairs as BM_LevelStep, so each row has its counterpart.
BENCHMARK(BM_RawBox2DStep)->Args({0, 0})->Args({5, 10})->Args({12, 40})->Unit(benchmark::kMicrosecond);

}  // namespace
