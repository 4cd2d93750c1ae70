#pragma once

#include <functional>
#include <memory>
#include <string>

#include "presentation/effects/IEffectItemConfig.h"

namespace Orvane {

// An effect configuration made of callbacks; an unset callback is skipped.
class EffectItemConfig final : public IEffectItemConfig {
public:
    using BeginCallback = std::function<void(std::int32_t stackCount, float duration)>;
    using EndCallback = std::function<void(std::int32_t stackCount)>;

    EffectItemConfig(std::string id, std::int32_t maxCount, BeginCallback onBegin = {}, EndCallback onEnd = {});

    [[nodiscard]] std::string Id() const override { return _id; }
    [[nodiscard]] std::int32_t MaxCount() const override { return _maxCount; }
    void Begin(std::int32_t stackCount, float duration) override;
    void End(std::int32_t stackCount) override;

    // Up to 999 stacks that add up and leave one by one; no callbacks.
    static std::shared_ptr<EffectItemConfig> CreateStackablePermanentConfig(std::string id);
    // One stack at a time: the first application calls onBegin, one while it runs calls onExtend
    // and replaces the running timer, and onEnd runs when the last stack ends.
    static std::shared_ptr<EffectItemConfig> CreateTemporaryConfig(std::string id,
                                                                   std::function<void(float duration)> onBegin = {},
                                                                   std::function<void(float duration)> onExtend = {},
                                                                   std::function<void()> onEnd = {});

private:
    BeginCallback _onBegin;
    EndCallback _onEnd;
    std::string _id;
    std::int32_t _maxCount;
};

}  // namespace Orvane
