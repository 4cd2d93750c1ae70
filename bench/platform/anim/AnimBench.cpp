/*
 * Measures one 60 Hz frame of animation work, for tweens and for skeletons. Both benchmarks build
 * their whole population before the timed loop, so setup is not measured. The tweens are held
 * behind the static engine::Tweens calls and write through raw pointers into a local vector, so
 * they must be dropped before that vector goes away. The skeleton side owns its states and
 * skeletons in local vectors instead, paired by index.
 */
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/Tweens.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A busy screen: counters, pulses and pop-ups, each a float tween or a looping sequence.
void BM_TweenUpdate(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        // The lambdas keep this address, so the vector is sized up front and must not grow
        // afterwards.
        float* value = &values[static_cast<std::size_t>(i)];
        if (i % 2 == 0) {
            engine::Tweens::Float([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f)
                .SetLoops(-1)
                .SetEase(engine::Ease::OutSine);
        } else {
            engine::Sequence sequence = engine::Tweens::MakeSequence();
            // One loop is 0.35 s of tween, 0.1 s of pause and the callback: 0.45 s, or 27 frames.
            sequence
                .Append(
                    engine::Tweens::Float([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.35f))
                .AppendInterval(0.1f)
                .AppendCallback([value] { *value += 1.0f; })
                .SetLoops(-1);
        }
    }
    for (auto _ : state) {
        engine::Tweens::Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    engine::Tweens::ResetForTests();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdate)->Arg(100)->Arg(1000);

// Every tank of a full level: a move clip on track 0 and a shoot clip now and then on track 1.
void BM_SkeletonUpdate(benchmark::State& state) {
    const auto data = engine::SkeletonData::LoadShared(std::string(TANKS_ASSET_DIR) + "/skeletons/enemy_tank.json");
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<engine::AnimationState>> states;
    std::vector<std::unique_ptr<engine::Skeleton>> skeletons;
    for (std::size_t i = 0; i < count; ++i) {
        states.push_back(std::make_unique<engine::AnimationState>(data));
        skeletons.push_back(std::make_unique<engine::Skeleton>(data));
        skeletons.back()->SetSkin("Orange");
        states.back()->SetAnimation(0, "Move Side", true);
    }
    int frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            // Adding the index staggers the shots: tank 0 fires on frame 0 and tank 1 on frame 29,
            // so 40 tanks start one or two per frame.
            if ((frame + static_cast<int>(i)) % 30 == 0) {
                // The callback runs in a later frame, so it copies i and refers to states, which
                // outlives the loop.
                states[i]->SetAnimation(1, "Attack Side", false)->OnComplete([&, i](engine::TrackEntry&) {
                    states[i]->ClearTrack(1);
                });
            }
            states[i]->Update(1.0f / 60.0f);
            states[i]->Apply(*skeletons[i]);
            benchmark::DoNotOptimize(skeletons[i]->FindSprite());
        }
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_SkeletonUpdate)->Arg(40);

}  // namespace
