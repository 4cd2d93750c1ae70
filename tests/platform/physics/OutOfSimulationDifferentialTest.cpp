// Bodies that leave the simulation and come back (pooled blocks and enemies, passable blocks),
// against a bare Box2D world in which the same bodies are only switched off and on: the same
// begin-contacts, in the same order and with the same parties first, and the same pushed poses.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace engine::testing {
namespace {

// The bare world, driven with the calls a layer that keeps every body in Box2D makes.
class Mirror final : public b2ContactListener {
public:
    Mirror() : _world(b2Vec2(0.0f, 0.0f)) {
        _world.SetAllowSleeping(false);
        _world.SetAutoClearForces(false);
        _world.SetContactListener(this);
    }

    struct Entry {
        b2Body* body = nullptr;
        b2Fixture* fixture = nullptr;
        b2FixtureDef def;
        b2PolygonShape shape;
    };

    // As a Body and BoxCollider added to an active object make it.
    void Add(const BoxSpec& spec) {
        Entry& entry = _entries.emplace_back();
        b2BodyDef def;
        def.type = spec.type == BodyType::Static      ? b2_staticBody
                   : spec.type == BodyType::Kinematic ? b2_kinematicBody
                                                      : b2_dynamicBody;
        def.position.Set(spec.position.x, spec.position.y);
        def.fixedRotation = true;
        def.gravityScale = 0.0f;
        def.allowSleep = false;
        def.awake = spec.type != BodyType::Kinematic;
        def.enabled = false;
        entry.body = _world.CreateBody(&def);
        entry.body->SetTransform(def.position, 0.0f);
        entry.body->SetEnabled(true);
        entry.def.density = 1.0f;
        entry.def.friction = 0.0f;
        entry.def.restitution = 0.0f;
        entry.def.isSensor = spec.trigger;
        entry.def.userData.pointer = _entries.size();
        names.push_back(spec.name);
        Resize(_entries.size() - 1, spec.size);
    }

    void Resize(std::size_t index, Vector2 size) {
        Entry& entry = _entries[index];
        if (entry.fixture != nullptr) {
            entry.body->DestroyFixture(entry.fixture);
        }
        entry.shape.SetAsBox(size.x * 0.5f, size.y * 0.5f, b2Vec2(0.0f, 0.0f), 0.0f);
        entry.def.shape = &entry.shape;
        entry.fixture = entry.body->CreateFixture(&entry.def);
    }

    // Deactivated: the body is switched off and the collider's fixture goes.
    void Deactivate(std::size_t index) {
        Entry& entry = _entries[index];
        entry.body->SetEnabled(false);
        entry.body->DestroyFixture(entry.fixture);
        entry.fixture = nullptr;
    }

    // Activated: the body follows its Transform and is switched on, then the fixture comes back.
    void Activate(std::size_t index, Vector2 at, Vector2 size) {
        SwitchOn(index, at);
        Resize(index, size);
    }

    void SwitchOff(std::size_t index) { _entries[index].body->SetEnabled(false); }

    // Switched on where its Transform is now (it may have moved while out).
    void SwitchOn(std::size_t index, Vector2 at) {
        Place(index, at);
        _entries[index].body->SetEnabled(true);
    }

    void Place(std::size_t index, Vector2 at) { _entries[index].body->SetTransform(b2Vec2(at.x, at.y), 0.0f); }

    void Step() { _world.Step(testing::Step, PhysicsWorld2D::VelocityIterations, PhysicsWorld2D::PositionIterations); }

    b2Vec2 PositionOf(std::size_t index) const { return _entries[index].body->GetPosition(); }

    std::vector<std::string> names;
    std::vector<Heard> heard;

private:
    void BeginContact(b2Contact* contact) override {
        const std::string& a = names[contact->GetFixtureA()->GetUserData().pointer - 1];
        const std::string& b = names[contact->GetFixtureB()->GetUserData().pointer - 1];
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        heard.push_back({a, b, trigger});
        heard.push_back({b, a, trigger});
    }

    b2World _world;
    std::vector<Entry> _entries;
};

enum class Out { In, Inactive, NotSimulated };

class OutOfSimulationDifferentialTest : public PhysicsTest {};

TEST_F(OutOfSimulationDifferentialTest, BlocksAndEnemiesComingAndGoingMeetMoversAsIfSwitchedOffInPlace) {
    Mirror mirror;
    std::vector<GameObject*> objects;
    std::vector<Vector2> sizes;
    const auto add = [&](const BoxSpec& spec) {
        objects.push_back(&MakeBox(spec));
        mirror.Add(spec);
        sizes.push_back(spec.size);
        return objects.size() - 1;
    };
    // A field of blocks, every third one a trigger, that come and go at random.
    std::vector<std::size_t> blocks;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool trigger = (x + y) % 3 == 0;
            blocks.push_back(add({"block" + std::to_string(blocks.size()),
                                  BodyType::Static,
                                  {static_cast<float>(x), static_cast<float>(y)},
                                  {1.0f, 1.0f},
                                  trigger}));
        }
    }
    const std::size_t enemy = add({"enemy", BodyType::Kinematic, {3.5f, -2.0f}, {1.8f, 1.8f}, true});
    blocks.push_back(enemy);
    std::vector<std::size_t> bullets;
    for (int i = 0; i < 5; ++i) {
        bullets.push_back(add({"bullet" + std::to_string(i),
                               BodyType::Dynamic,
                               {-1.0f - static_cast<float>(i), 0.4f + static_cast<float>(i)},
                               {0.25f, 0.25f},
                               true}));
    }
    const std::size_t tank = add({"tank", BodyType::Dynamic, {-2.0f, 2.5f}, {1.8f, 1.8f}, false});
    mirror.heard.clear();
    log.clear();

    std::mt19937 random(20261228);
    std::vector<Out> out(objects.size(), Out::In);
    int parked = 0;
    for (int step = 0; step < 400; ++step) {
        // Two blocks change state a step: out one way or the other, back in, or resized while out.
        for (int change = 0; change < 2; ++change) {
            const std::size_t index = blocks[random() % blocks.size()];
            GameObject& object = *objects[index];
            const Vector3 now = object.GetTransform().Position();
            const unsigned roll = random() % 4;
            if (out[index] == Out::In) {
                if (roll < 2) {
                    object.SetActive(false);
                    mirror.Deactivate(index);
                    out[index] = Out::Inactive;
                } else {
                    object.GetComponent<Body>()->SetSimulated(false);
                    mirror.SwitchOff(index);
                    out[index] = Out::NotSimulated;
                }
            } else if (roll == 0) {
                sizes[index] = {0.6f + 0.1f * static_cast<float>(random() % 5), 1.0f};
                object.GetComponent<BoxCollider>()->SetSize(sizes[index]);
                if (out[index] == Out::NotSimulated) {
                    mirror.Resize(index, sizes[index]);  // the live collider is rebuilt at once
                }
            } else if (out[index] == Out::Inactive) {
                object.SetActive(true);
                mirror.Activate(index, {now.x, now.y}, sizes[index]);
                out[index] = Out::In;
            } else {
                object.GetComponent<Body>()->SetSimulated(true);
                mirror.SwitchOn(index, {now.x, now.y});
                out[index] = Out::In;
            }
        }
        parked = 0;
        for (const Out state : out) parked += state != Out::In ? 1 : 0;

        // Script moves the movers, in the order they were made, as the layer syncs them.
        const float t = static_cast<float>(step);
        const Vector2 enemyAt{3.5f, -2.0f + 0.05f * static_cast<float>(step % 200)};
        objects[enemy]->GetTransform().SetPosition({enemyAt.x, enemyAt.y, 0.0f});
        if (out[enemy] == Out::In) mirror.Place(enemy, enemyAt);
        for (std::size_t i = 0; i < bullets.size(); ++i) {
            const float x = -1.0f + std::fmod(0.11f * t + 1.7f * static_cast<float>(i), 10.0f);
            const Vector2 at{x, 0.4f + static_cast<float>(i)};
            objects[bullets[i]]->GetTransform().SetPosition({at.x, at.y, 0.0f});
            mirror.Place(bullets[i], at);
        }
        const Vector3 tankNow = objects[tank]->GetTransform().Position();
        const Vector2 tankAt{tankNow.x + 0.07f, 2.5f + 0.03f * static_cast<float>(step % 40)};
        objects[tank]->GetTransform().SetPosition({tankAt.x > 9.0f ? -2.0f : tankAt.x, tankAt.y, 0.0f});
        const Vector3 placed = objects[tank]->GetTransform().Position();
        mirror.Place(tank, {placed.x, placed.y});

        Physics2D::Simulate(Step);
        mirror.Step();
        ASSERT_EQ(log, mirror.heard) << "step " << step << " with " << parked << " bodies out";
        const b2Vec2 mirrored = mirror.PositionOf(tank);
        ASSERT_EQ(objects[tank]->GetComponent<Body>()->Position(), (Vector2{mirrored.x, mirrored.y}))
            << "step " << step;
    }
    EXPECT_GT(mirror.heard.size(), 200u) << "the field must see plenty of contacts to compare";
}

}  // namespace
}  // namespace engine::testing
