/*
 * Runs the look as a repeating cycle built from clip completions and timed waits, with no
 * per-frame update. OnBegin enters it through AnimOpen; a clip's completion starts the idle clip
 * and a WaitThen, which calls Close or Open for the next half. Completions and waits carry the
 * chain they began with and test it through Live, so ResetState stops them by replacing the chain.
 */
#include "gameplay/enemies/MonsterRendererSkinWaterLily.h"

#include "gameplay/enemies/Monster.h"

namespace App {

// Empty so that a turn, or the end of a base class attack or spawn clip, does not put a move clip
// over the cycle.
void MonsterRendererSkinWaterLily::UpdateDisplay() {}

void MonsterRendererSkinWaterLily::OnBegin(bool isDie) {
    if (isDie) {
        return;
    }
    if (_owner != nullptr) {
        _owner->SetInvincible(false);
    }
    AnimOpen(DurationOpen);
}

void MonsterRendererSkinWaterLily::ResetState() {
    // The old chain is marked before it is replaced, because pending callbacks and waits still
    // hold it.
    _chain->running = false;
    _chain = std::make_shared<Chain>();
    MonsterRendererSkin::ResetState();
}

bool MonsterRendererSkinWaterLily::Live(const std::shared_ptr<Chain>& chain) const {
    // An alive owner is not enough, since a reused tank is alive again; comparing with _chain
    // rejects steps left from an earlier use.
    return chain->running && chain == _chain && _owner != nullptr && _owner->IsAlive();
}

void MonsterRendererSkinWaterLily::AnimOpen(int milliseconds) {
    if (_helper == nullptr) {
        return;
    }
    std::shared_ptr<Chain> chain = _chain;
    _helper->Play("Close to Open", 0, false, [this, chain, milliseconds] {
        if (!Live(chain)) {
            return;
        }
        _owner->SetInvincible(false);
        _helper->Play("Open Idle", 0, true, {});
        engine::Forget(WaitThen(milliseconds, chain, engine::Ref<MonsterRendererSkinWaterLily>(this), false),
                       "water lily open");
    });
}

void MonsterRendererSkinWaterLily::AnimClose(int milliseconds) {
    if (_helper == nullptr) {
        return;
    }
    std::shared_ptr<Chain> chain = _chain;
    _helper->Play("Open to Close", 0, false, [this, chain, milliseconds] {
        if (!Live(chain)) {
            return;
        }
        // Raised once the closing clip has ended, not when it starts.
        _owner->SetInvincible(true);
        _helper->Play("Close Idle", 0, true, {});
        engine::Forget(WaitThen(milliseconds, chain, engine::Ref<MonsterRendererSkinWaterLily>(this), true),
                       "water lily close");
    });
}

void MonsterRendererSkinWaterLily::Open() {
    if (_owner != nullptr && _owner->IsAlive()) {
        AnimOpen(DurationOpen);
    }
}

void MonsterRendererSkinWaterLily::Close() {
    if (_owner != nullptr && _owner->IsAlive()) {
        AnimClose(DurationClose);
    }
}

engine::Task<> MonsterRendererSkinWaterLily::WaitThen(int milliseconds, std::shared_ptr<Chain> chain,
                                                      engine::Ref<MonsterRendererSkinWaterLily> self, bool open) {
    co_await engine::DelayRealtime(milliseconds);
    // The look may be gone with its scene, or its tank ended while we waited.
    MonsterRendererSkinWaterLily* lily = self.Get();
    if (lily == nullptr || !lily->Live(chain)) {
        co_return;
    }
    if (open) {
        lily->Open();
    } else {
        lily->Close();
    }
}

}  // namespace App
