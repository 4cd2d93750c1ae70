#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

#include "platform/anim/Tween.h"
#include "platform/core/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

namespace Orvane {

// The full-screen fade overlay: made once from its template, it survives scene changes and
// fades its image to opaque before a load and back after it. While the image is active it takes
// every press.
//
// A fade started while another runs stops the running one where it stands (its alpha stays)
// and completes the stopped fade's waiters at once; a stopped fade out leaves the image active.
class TransitionLayer final : public engine::Component {
public:
    static constexpr const char* TemplatePath = "OV/Prefabs/Auxiliary/TransitionLayer";

    // The shared overlay, made from the template (and kept across scene loads) when there is
    // none or it was destroyed. Throws std::invalid_argument when the template is missing.
    static TransitionLayer& GetInstance();
    // Shows the image and raises its alpha to 1 over duration seconds of game time.
    static engine::Task<> FadeIn(float duration);
    // Lowers the alpha to 0, then hides the image.
    static engine::Task<> FadeOut(float duration);
    // FadeIn, the action, FadeOut whatever the action did; then its failure or result.
    static engine::Task<> Fade(float duration, std::function<engine::Task<>()> action);
    template <class T>
    static engine::Task<T> Fade(float duration, std::function<engine::Task<T>()> action);

    // Set by the template's builder.
    void SetImage(engine::Image& image) { _image = image; }
    [[nodiscard]] engine::Image* GetImage() const noexcept { return _image.Get(); }

    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<> Run(float target, float duration, bool deactivateAtEnd);
    void Stop();

    static engine::Ref<TransitionLayer>& SharedInstance();

    engine::Ref<engine::Image> _image;
    engine::Sequence _tween;
    std::optional<engine::TaskCompletionSource<>> _source;  // of the running fade
};

template <class T>
engine::Task<T> TransitionLayer::Fade(float duration, std::function<engine::Task<T>()> action) {
    std::exception_ptr failure;
    std::optional<T> result;
    try {
        co_await FadeIn(duration);
        result.emplace(co_await action());
    } catch (...) {
        failure = std::current_exception();
    }
    co_await FadeOut(duration);
    if (failure) std::rethrow_exception(failure);
    co_return std::move(*result);
}

}  // namespace Orvane
