/*
 * Adapts plain callbacks to the configuration interface that EffectManager calls when a stack
 * starts or ends. The two factories preset the stack cap and, for temporary effects, turn stack
 * counts into begin, extend and end calls.
 */
#include "presentation/effects/EffectItemConfig.h"

namespace Orvane {

EffectItemConfig::EffectItemConfig(std::string id, std::int32_t maxCount, BeginCallback onBegin, EndCallback onEnd)
    : _onBegin(std::move(onBegin)), _onEnd(std::move(onEnd)), _id(std::move(id)), _maxCount(maxCount) {}

void EffectItemConfig::Begin(std::int32_t stackCount, float duration) {
    // Calling an empty std::function throws std::bad_function_call, so this test is what makes the
    // callback optional.
    if (_onBegin) {
        _onBegin(stackCount, duration);
    }
}

void EffectItemConfig::End(std::int32_t stackCount) {
    if (_onEnd) {
        _onEnd(stackCount);
    }
}

std::shared_ptr<EffectItemConfig> EffectItemConfig::CreateStackablePermanentConfig(std::string id) {
    return std::make_shared<EffectItemConfig>(std::move(id), 999);
}

std::shared_ptr<EffectItemConfig> EffectItemConfig::CreateTemporaryConfig(std::string id,
                                                                          std::function<void(float)> onBegin,
                                                                          std::function<void(float)> onExtend,
                                                                          std::function<void()> onEnd) {
    return std::make_shared<EffectItemConfig>(
        std::move(id), 1,
        [onBegin = std::move(onBegin), onExtend = std::move(onExtend)](std::int32_t stackCount, float duration) {
            // EffectManager adds the new stack before pushing out the old one. A first application
            // therefore arrives as 1 and calls onBegin, while one made during a run arrives as 2
            // and calls onExtend.
            const auto& callback = stackCount == 1 ? onBegin : onExtend;
            if (callback) {
                callback(duration);
            }
        },
        [onEnd = std::move(onEnd)](std::int32_t stackCount) {
            // When an extension replaces the running stack, the old one ends with a count of 2 and
            // is ignored; only the end at 1 is the real end.
            if (stackCount == 1 && onEnd) {
                onEnd();
            }
        });
}

}  // namespace Orvane
