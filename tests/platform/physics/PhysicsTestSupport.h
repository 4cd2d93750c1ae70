#pragma once

// Small scene fixtures for the physics tests: boxes with a body, a collider and a listener that
// writes what it hears into a shared log.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactListener2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "support/ProcessState.h"

namespace engine::testing {

inline constexpr float Step = 1.0f / 60.0f;

// One heard contact: who heard it, about whom, and of which kind.
struct Heard {
    std::string self;
    std::string other;
    bool trigger = false;

    bool operator==(const Heard&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    return out << heard.self << (heard.trigger ? " triggered by " : " hit by ") << heard.other;
}

class Recorder final : public Component, public ContactListener2D {
public:
    explicit Recorder(std::vector<Heard>& log) : _log(log) {}

    // Runs after the contact is logged.
    std::function<void(BoxCollider& other)> onContact;

    void OnTriggerEnter2D(BoxCollider& other) override { Record(other, true); }
    void OnCollisionEnter2D(BoxCollider& other) override { Record(other, false); }

private:
    void Record(BoxCollider& other, bool trigger) {
        _log.push_back({GetGameObject().Name(), other.GetGameObject().Name(), trigger});
        if (onContact) {
            onContact(other);
        }
    }

    std::vector<Heard>& _log;
};

struct BoxSpec {
    std::string name;
    BodyType type = BodyType::Dynamic;
    Vector2 position{0.0f, 0.0f};
    Vector2 size{1.0f, 1.0f};
    bool trigger = false;
};

// A world stepped by script with zero gravity, on a fresh process state.
class PhysicsTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        Physics2D::SetSimulationMode(SimulationMode2D::Script);
        Physics2D::SetGravity({0.0f, 0.0f});
    }

    GameObject& MakeBox(const BoxSpec& spec) {
        GameObject& object = GameObject::Create(spec.name);
        object.GetTransform().SetPosition({spec.position.x, spec.position.y, 0.0f});
        object.AddComponent<Body>(BodyDef{spec.type});
        object.AddComponent<BoxCollider>(spec.size, Vector2{0.0f, 0.0f}, spec.trigger);
        object.AddComponent<Recorder>(log);
        return object;
    }

    static Recorder& RecorderOf(GameObject& object) { return *object.GetComponent<Recorder>(); }

    std::vector<Heard> log;
};

// The same for a table of cases: each row runs in a world of its own.
template <class T>
class PhysicsTestWithParam : public PhysicsTest, public ::testing::WithParamInterface<T> {};

}  // namespace engine::testing
