/*
 * Runs one screen fade at a time on a shared overlay object and gives each caller a task that ends
 * with its fade. FadeIn and FadeOut both go through Run, which calls Stop first, so the stored
 * tween and completion source belong to the same fade. Fade puts an action between the two. The
 * template must be registered before the first fade, because GetInstance makes the overlay from
 * it.
 */
#include "presentation/scenes/TransitionLayer.h"

#include "platform/anim/Tweens.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {
namespace {
// In front of everything, the blocking overlay included.
constexpr int FadeSortingOrder = 1000;
}  // namespace

engine::Ref<TransitionLayer>& TransitionLayer::SharedInstance() {
    static engine::Ref<TransitionLayer> instance;
    return instance;
}

TransitionLayer& TransitionLayer::GetInstance() {
    engine::Ref<TransitionLayer>& shared = SharedInstance();
    if (TransitionLayer* alive = shared.Get()) return *alive;
    engine::GameObject& copy = engine::Instantiate(TemplatePath, nullptr);
    TransitionLayer* layer = copy.GetComponent<TransitionLayer>();
    // A template without the component still yields a layer, but one with no image, and Run ends
    // its fades at once.
    if (layer == nullptr) layer = &copy.AddComponent<TransitionLayer>();
    engine::DontDestroyOnLoad(copy);
    shared = *layer;
    return *layer;
}

void TransitionLayer::Awake() {
    if (engine::Image* image = _image.Get()) {
        engine::Color color = image->GetColor();
        // Only the alpha is cleared, so the overlay keeps the colour its template gave it.
        color.a = 0.0f;
        image->SetColor(color);
        image->GetGameObject().SetActive(false);
    }
}

void TransitionLayer::OnDestroy() {
    Stop();
    // A layer that is not the shared one must leave the reference alone, or it would drop a living
    // layer.
    if (SharedInstance().Get() == this) SharedInstance().Reset();
}

void TransitionLayer::Stop() {
    _tween.Kill();
    _tween = {};
    // A stopped fade's waiter is completed rather than left pending for good.
    if (_source) {
        // The member is emptied before the source completes: if a waiter starts a new fade during
        // TrySetResult, the source that fade stores is not wiped afterwards.
        auto source = std::move(*_source);
        _source.reset();
        source.TrySetResult();
    }
}

engine::Task<> TransitionLayer::Run(float target, float duration, bool deactivateAtEnd) {
    Stop();
    engine::Image* image = _image.Get();
    if (image == nullptr) return engine::CompletedTask();
    engine::TaskCompletionSource<> source;
    _source = source;
    // The callback holds Refs instead of raw pointers, because the layer or the image may be
    // destroyed before the sequence ends.
    const engine::Ref<engine::Image> imageRef = _image;
    const engine::Ref<TransitionLayer> self(*this);
    _tween = engine::Tweens::MakeSequence();
    _tween.Append(engine::Tweens::Fade(*image, target, duration)).AppendCallback([self, imageRef, deactivateAtEnd] {
        TransitionLayer* layer = self.Get();
        if (layer == nullptr) return;
        if (deactivateAtEnd) {
            // Hidden before the task completes, so whoever awaited the fade out finds the image
            // already inactive.
            if (engine::Image* shown = imageRef.Get()) shown->GetGameObject().SetActive(false);
        }
        if (layer->_source) {
            auto finished = std::move(*layer->_source);
            layer->_source.reset();
            layer->_tween = {};
            finished.TrySetResult();
        }
    });
    _tween.SetLink(GetGameObject());
    return source.GetTask();
}

engine::Task<> TransitionLayer::FadeIn(float duration) {
    TransitionLayer& layer = GetInstance();
    layer.Stop();
    if (engine::Image* image = layer._image.Get()) image->GetGameObject().SetActive(true);
    return layer.Run(1.0f, duration, false);
}

engine::Task<> TransitionLayer::FadeOut(float duration) { return GetInstance().Run(0.0f, duration, true); }

engine::Task<> TransitionLayer::Fade(float duration, std::function<engine::Task<>()> action) {
    // A co_await is not allowed inside a catch block, so the failure is stored and rethrown after
    // the fade out. An empty action throws std::bad_function_call inside the try and takes the
    // same path.
    std::exception_ptr failure;
    try {
        co_await FadeIn(duration);
        co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    co_await FadeOut(duration);
    if (failure) std::rethrow_exception(failure);
}

void TransitionLayer::RegisterTemplate() {
    engine::Templates::Register(TemplatePath, [](engine::GameObject& root) {
        root.AddComponent<engine::Canvas>().SetSortingOrder(FadeSortingOrder);
        root.AddComponent<engine::CanvasScaler>();
        engine::GameObject& cover = engine::GameObject::Create("Fade", &root.GetTransform());
        cover.AddComponent<engine::RectTransform>().Stretch();
        engine::Image& image = cover.AddComponent<engine::Image>();
        image.SetColor(engine::Color::FromBytes(8, 8, 12));
        root.AddComponent<TransitionLayer>().SetImage(image);
    });
}

}  // namespace Orvane
