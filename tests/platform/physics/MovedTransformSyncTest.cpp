// Bodies follow only the Transforms that report a move. A random script moves, turns, switches
// off and on, destroys and adds bodies (roots, children of moved parents, two bodies on one
// object, every body type) and checks after every step that each body in the simulation sits
// where its Transform is: a body whose report was lost, or went to another entry when the world
// reordered its list, would stay behind. The check follows a step of no time, in which the solver
// pushes nothing: a body pushed in the step before moves its Transform, and the second body on
// that object follows only in the next step.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/scene/FrameLoop.h"

namespace engine::testing {
namespace {

class MovedTransformSyncTest : public PhysicsTest {
protected:
    struct Tracked {
        GameObject* mover = nullptr;  // what the script moves: the object or its parent
        GameObject* object = nullptr;
    };

    GameObject& Add(BodyType type, bool asChild, bool twoBodies) {
        const std::string name = "box" + std::to_string(_made++);
        const Vector2 at = RandomPoint();
        GameObject* mover = nullptr;
        GameObject* object = nullptr;
        if (asChild) {
            mover = &GameObject::Create(name + "-parent");
            mover->GetTransform().SetPosition({at.x, at.y, 0.0f});
            object = &GameObject::Create(name, &mover->GetTransform());
            object->GetTransform().SetLocalPosition({0.25f, -0.5f, 0.0f});
            object->AddComponent<Body>(BodyDef{type});
            object->AddComponent<BoxCollider>(Vector2{0.5f, 0.5f}, Vector2{0.0f, 0.0f}, false);
        } else {
            object = &MakeBox({name, type, at, {0.5f, 0.5f}});
            mover = object;
        }
        if (twoBodies) {
            object->AddComponent<Body>(BodyDef{BodyType::Kinematic});
        }
        _tracked.push_back({mover, object});
        return *object;
    }

    Vector2 RandomPoint() {
        std::uniform_real_distribution<float> coordinate(-20.0f, 20.0f);
        return {coordinate(_random), coordinate(_random)};
    }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_random); }

    // Every body in the simulation where its Transform is, up to the rounding of a child's world
    // position and the solver's few ulps.
    void ExpectBodiesOnTheirTransforms(int step) {
        for (const Tracked& tracked : _tracked) {
            const Transform& transform = tracked.object->GetTransform();
            for (Body* body : tracked.object->GetComponents<Body>()) {
                if (!body->IsInSimulation()) {
                    continue;
                }
                const Vector3 at = transform.Position();
                const Vector2 position = body->Position();
                EXPECT_NEAR(position.x, at.x, 1e-4f) << tracked.object->Name() << " at step " << step;
                EXPECT_NEAR(position.y, at.y, 1e-4f) << tracked.object->Name() << " at step " << step;
                EXPECT_NEAR(body->Rotation(), transform.RotationZ(), 1e-3f)
                    << tracked.object->Name() << " at step " << step;
            }
        }
    }

    std::mt19937 _random{20261228u};
    std::vector<Tracked> _tracked;
    int _made = 0;
};

TEST_F(MovedTransformSyncTest, EveryBodyFollowsItsTransformThroughMovesSwitchesAndReorders) {
    constexpr BodyType Types[] = {BodyType::Static, BodyType::Kinematic, BodyType::Dynamic};
    for (int i = 0; i < 60; ++i) {
        Add(Types[i % 3], i % 5 == 1, i % 11 == 4);
    }
    for (int step = 0; step < 400; ++step) {
        for (int action = 0; action < 6; ++action) {
            Tracked& tracked = _tracked[static_cast<std::size_t>(Pick(static_cast<int>(_tracked.size())))];
            Transform& transform = tracked.mover->GetTransform();
            switch (Pick(8)) {
                case 0:
                case 1:
                case 2: {
                    const Vector2 at = RandomPoint();
                    transform.SetPosition({at.x, at.y, 0.0f});
                    break;
                }
                case 3:
                    transform.SetRotationZ(static_cast<float>(Pick(4)) * 90.0f);
                    break;
                case 4:
                    // Moves made while it is off must be caught up when it is back on.
                    tracked.object->SetActive(!tracked.object->ActiveSelf());
                    break;
                case 5:
                    // A body that moves by itself, and one whose own object moves under its parent.
                    if (Body* body = tracked.object->GetComponent<Body>(); body != nullptr && body->IsInSimulation()) {
                        body->SetPosition(RandomPoint());
                    } else {
                        tracked.object->GetTransform().SetLocalPosition({0.5f, 0.5f, 0.0f});
                    }
                    break;
                case 6:
                    // Destroying reorders the world's list: the last entry takes the place.
                    if (_tracked.size() > 30) {
                        Destroy(*tracked.mover);
                        tracked = _tracked.back();
                        _tracked.pop_back();
                    }
                    break;
                default:
                    Add(Types[Pick(3)], Pick(4) == 0, Pick(8) == 0);
                    break;
            }
        }
        FrameLoop::RunFrame(Step);  // destroys what was asked
        Physics2D::Simulate(Step);
        Physics2D::Simulate(0.0f);
        ExpectBodiesOnTheirTransforms(step);
        if (HasFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace engine::testing
