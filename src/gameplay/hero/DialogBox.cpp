/*
 * Plays a timed run of speech labels as one tween sequence. Show resets the bubble, then queues
 * callbacks that switch the background and the labels on and off, with intervals between them.
 * Those callbacks run later, so they reach the box through a Ref and check it each time.
 */
#include "gameplay/hero/DialogBox.h"

#include "platform/anim/Tweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"

namespace App {

// A dialog value beyond the label list, or one whose label is null, is skipped; its interval still
// runs in Show.
void DialogBox::SetTextEnabled(CharacterDialog item, bool enabled) {
    const auto index = static_cast<std::size_t>(item);
    if (index < _texts.size() && _texts[index] != nullptr) {
        _texts[index]->SetEnabled(enabled);
    }
}

void DialogBox::Show(float duration, const std::vector<CharacterDialog>& items, std::function<void()> callback) {
    _tween.Kill();
    if (_background != nullptr) {
        _background->SetEnabled(false);
    }
    // A run cut off midway can leave its label switched on, so every label is cleared before the
    // new sequence starts.
    for (engine::TextLabel* text : _texts) {
        if (text != nullptr) {
            text->SetEnabled(false);
        }
    }
    engine::Ref<DialogBox> self(*this);
    _tween = engine::Tweens::MakeSequence();
    _tween.SetLink(GetGameObject());
    _tween.AppendCallback([self] {
        if (DialogBox* box = self.Get(); box != nullptr && box->_background != nullptr) {
            box->_background->SetEnabled(true);
        }
    });
    // Three seconds over two items gives 1.5 s each. With no items the loop adds no interval, so
    // the closing step follows the opening one directly.
    const float share = items.empty() ? 0.0f : duration / static_cast<float>(items.size());
    for (CharacterDialog item : items) {
        _tween.AppendCallback([self, item] {
            if (DialogBox* box = self.Get()) {
                box->SetTextEnabled(item, true);
            }
        });
        _tween.AppendInterval(share);
        _tween.AppendCallback([self, item] {
            if (DialogBox* box = self.Get()) {
                box->SetTextEnabled(item, false);
            }
        });
    }
    // The caller's callback is invoked whether or not the box or its background is still there.
    _tween.AppendCallback([self, callback = std::move(callback)] {
        if (DialogBox* box = self.Get(); box != nullptr && box->_background != nullptr) {
            box->_background->SetEnabled(false);
        }
        if (callback) {
            callback();
        }
    });
}

void DialogBox::OnDestroy() { _tween.Kill(); }

}  // namespace App
