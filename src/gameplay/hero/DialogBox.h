#pragma once

#include <functional>
#include <vector>

#include "gameplay/contracts/CharacterDialog.h"
#include "platform/anim/Tween.h"
#include "platform/scene/Component.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace App {

// The speech bubble over the hero: shows its labels one after another.
class DialogBox final : public engine::Component {
public:
    // Template values: the bubble and one label per CharacterDialog value, in value order.
    void SetBackground(engine::SpriteRenderer* background) { _background = background; }
    void SetTexts(std::vector<engine::TextLabel*> texts) { _texts = std::move(texts); }

    // Shows each item for duration / item count seconds, then hides the bubble and calls
    // callback (may be empty). A new call replaces a running one; items without a label show
    // nothing for their share.
    void Show(float duration, const std::vector<CharacterDialog>& items, std::function<void()> callback);

protected:
    void OnDestroy() override;

private:
    void SetTextEnabled(CharacterDialog item, bool enabled);

    engine::SpriteRenderer* _background = nullptr;
    std::vector<engine::TextLabel*> _texts;
    engine::Sequence _tween;
};

}  // namespace App
