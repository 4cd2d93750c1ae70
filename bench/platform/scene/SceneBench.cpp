#include <benchmark/benchmark.h>

#include "platform/core/Time.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace {

class Counter : public engine::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// A frame over a level-sized scene: a render layer holding N entities, each with one updating
// component, plus as many idle ones inactive in the pool.
void BM_RunFrame(benchmark::State& state) {
    engine::SceneManager::ResetForTests();
    engine::FrameClock::Reset();
    auto count = static_cast<int>(state.range(0));
    engine::GameObject& layer = engine::GameObject::Create("RenderLayer");
    for (int i = 0; i < count; ++i) {
        engine::GameObject::Create("Entity", &layer.GetTransform()).AddComponent<Counter>();
        engine::GameObject& pooled = engine::GameObject::Create("Pooled", &layer.GetTransform());
        pooled.AddComponent<Counter>();
        pooled.SetActive(false);
    }
    for (auto _ : state) {
        engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::SceneManager::ResetForTests();
    engine::FrameClock::Reset();
}
BENCHMARK(BM_RunFrame)->Arg(100)->Arg(1000);

// World position of a leaf four levels deep (a sprite under an entity under the layer).
void BM_WorldPosition(benchmark::State& state) {
    engine::SceneManager::ResetForTests();
    engine::Transform* transform = &engine::GameObject::Create("Root").GetTransform();
    for (int depth = 0; depth < 4; ++depth) {
        transform->SetLocalRotationZ(15.0f);
        transform->SetLocalScale({1.5f, 1.5f, 1.0f});
        transform = &engine::GameObject::Create("Child", transform).GetTransform();
        transform->SetLocalPosition({1.0f, 0.5f, 0.1f});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(transform->Position());
    }
    engine::SceneManager::ResetForTests();
}
BENCHMARK(BM_WorldPosition);

// Copy of a small template (root, two children) and its destruction at the end of a frame.
void BM_InstantiateAndDestroy(benchmark::State& state) {
    engine::SceneManager::ResetForTests();
    engine::FrameClock::Reset();
    engine::Templates::Register("Bench/Tank", [](engine::GameObject& root) {
        root.AddComponent<Counter>();
        engine::GameObject::Create("Body", &root.GetTransform()).AddComponent<Counter>();
        engine::GameObject::Create("Turret", &root.GetTransform());
    });
    for (auto _ : state) {
        engine::Destroy(engine::Instantiate("Bench/Tank"));
        engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    engine::SceneManager::ResetForTests();
    engine::FrameClock::Reset();
}
BENCHMARK(BM_InstantiateAndDestroy);

}  // namespace
