/*
 * Measures how long one update step of 500 moving entities takes and how many heap allocations it
 * makes, once without and once with 2D physics. The replaced operator new feeds a process-wide
 * counter, which the measuring loop reads just before and just after each step. A World builds the
 * whole setup in its constructor, outside the timed loop: entity template, factory, manager,
 * activities, then the entities. Scene, templates and physics settings are reached through static
 * calls, so a World clears the scene when it starts and again when it ends.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/schedule/ScheduleManager.h"
#include "core/services/ServiceLocator.h"
#include "kit/entity/Activities.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/EntityFactory.h"
#include "kit/entity/EntityManager.h"
#include "kit/entity/UpdateComponent.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

// Every allocation of the process is counted, so a benchmark can report how many one step makes.
namespace {
std::size_t gAllocations = 0;
}

// g++ takes free() after an inlined replaced new for a mismatch; the pair here is malloc/free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Deletes don't lower the counter, so it tells how many requests were made, not how much
    // memory is live.
    ++gAllocations;
    // malloc(0) may return null, which would be taken for exhaustion here and throw, so an empty
    // request asks for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

using namespace Orvane;

// A moving thing: drifts each step, like a bullet or a tank under its strategy.
class Mover : public Entity {
    ORVANE_ENTITY(Mover, Entity)
protected:
    void Awake() override {
        GetGameObject().GetComponent<UpdateComponent>()->OnUpdate([this](float delta) {
            engine::Vector3 p = GetTransform().LocalPosition();
            p.x += delta;
            // Wrapping keeps x within 0 to 25 however many steps the benchmark runs; the excess is
            // dropped, so 25.01 becomes 0.
            if (p.x > 25.0f) {
                p.x = 0.0f;
            }
            GetTransform().SetLocalPosition(p);
        });
    }
};

struct World {
    explicit World(bool physics) {
        // The benchmark library may call a benchmark function several times while it settles the
        // iteration count, so each World has to clear what an earlier one left.
        engine::SceneManager::ResetForTests();
        engine::Physics2D::ResetSettings();
        engine::Physics2D::SetSimulationMode(engine::SimulationMode2D::Script);
        engine::Physics2D::SetGravity({0.0f, 0.0f});
        engine::Templates::RegisterType<Mover>("Mover", [physics](engine::GameObject& object) {
            object.AddComponent<UpdateComponent>();
            if (physics) {
                object.AddComponent<engine::Body>();
                object.AddComponent<engine::BoxCollider>(engine::Vector2{0.2f, 0.2f}, engine::Vector2{0.0f, 0.0f},
                                                         true);
            }
            // Comes after UpdateComponent because Mover's Awake looks that component up and uses
            // the result without a null check.
            object.AddComponent<Mover>();
        });
        auto factory = std::make_shared<EntityFactory>();
        factory->Add<Mover>();
        schedule = std::make_shared<ScheduleManager>();
        manager = std::make_shared<EntityManager>(locator, std::make_shared<PoolManager>(factory), 1.0f / 60.0f, 0.001f,
                                                  std::vector<const Internal::ClassInfo*>{});
        manager->AddActivity(std::make_shared<ScheduleActivity>(schedule));
        manager->AddActivity(std::make_shared<UpdateActivity>(*manager));
        if (physics) {
            manager->AddActivity(std::make_shared<Physics2DActivity>());
        }
        for (int i = 0; i < 500; ++i) {
            EntityManagerExtensions::CreateEntity<Mover>(*manager, [i](Mover& mover) {
                // Fills 20 rows of 25, one unit apart: i = 57 lands at x = 7, y = 2.
                mover.GetTransform().SetLocalPosition({static_cast<float>(i % 25), static_cast<float>(i / 25), 0.0f});
            });
        }
        manager->ProcessUpdate(1.0f / 60.0f);  // warms the scratch buffers
    }
    // Runs before the members are destroyed, so the scene is cleared while the manager and
    // scheduler still exist.
    ~World() { engine::SceneManager::ResetForTests(); }

    // Declared before the manager, which is built on it: members die in reverse order, so this one
    // goes last.
    ServiceLocator locator;
    std::shared_ptr<ScheduleManager> schedule;
    std::shared_ptr<EntityManager> manager;
};

void RunSteps(benchmark::State& state, bool physics) {
    World world(physics);
    std::size_t allocations = 0;
    std::size_t steps = 0;
    for (auto _ : state) {
        // Read inside the loop so that only the step's own allocations count, not those of setup
        // or reporting.
        const std::size_t before = gAllocations;
        world.manager->ProcessUpdate(1.0f / 60.0f);
        allocations += gAllocations - before;
        ++steps;
    }
    state.counters["entities"] = static_cast<double>(world.manager->Entities().size());
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}

// One fixed step of 500 live entities: scheduler, per-step callbacks.
void BM_EntityStep500(benchmark::State& state) { RunSteps(state, false); }
BENCHMARK(BM_EntityStep500);

// The same with a trigger body on every entity and the 2D physics stage.
void BM_EntityStep500WithPhysics(benchmark::State& state) { RunSteps(state, true); }
BENCHMARK(BM_EntityStep500WithPhysics);

}  // namespace
