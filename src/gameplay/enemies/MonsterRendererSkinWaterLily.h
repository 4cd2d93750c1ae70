#pragma once

#include <memory>

#include "gameplay/enemies/MonsterRendererSkin.h"
#include "platform/core/Task.h"
#include "platform/scene/Ref.h"

namespace App {

// The water-lily look: it does not turn; it opens and closes on real-time waits (pausing the
// game does not stop them) and keeps its tank invincible while closed. Cycle: "Close to Open",
// 6 s "Open Idle", "Open to Close", 3 s "Close Idle" (invincible), and again, while the tank of
// the use that started it lives. Ending the tank (or destroying the look) ends the chain.
class MonsterRendererSkinWaterLily final : public MonsterRendererSkin {
public:
    static constexpr int DurationOpen = 6000;   // ms
    static constexpr int DurationClose = 3000;  // ms

    void UpdateDisplay() override;
    // Not a death effect: lowers the tank's Invincible and starts opening.
    void OnBegin(bool isDie) override;
    // Ends the running chain: no later clip completion or wait of it acts.
    void ResetState() override;

    void AnimOpen(int milliseconds);
    void AnimClose(int milliseconds);

private:
    // Shared with the chain's callbacks and waits; cleared (and replaced) to end a chain.
    struct Chain {
        bool running = true;
    };

    void Open();
    void Close();
    // True while the chain is the current one and the tank of its use lives.
    [[nodiscard]] bool Live(const std::shared_ptr<Chain>& chain) const;
    static engine::Task<> WaitThen(int milliseconds, std::shared_ptr<Chain> chain,
                                   engine::Ref<MonsterRendererSkinWaterLily> self, bool open);

    std::shared_ptr<Chain> _chain = std::make_shared<Chain>();
};

}  // namespace App
