#include "platform/render/RenderSystem.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Ref.h"

#include <algorithm>

namespace engine {

namespace {

struct Registry {
    // Refs, so a renderer torn down without OnDisable (a dropped scene) is never reached.
    std::vector<Ref<Renderer>> renderers;
    std::uint64_t nextSequence = 1;
    RenderStats lastFrame;
    PixelSize targetSize{1280, 720};
    std::uint64_t targetsResetEpoch = 0;
    RenderSystem::OverlayPass overlay;
};

Registry& State() {
    static Registry registry;
    return registry;
}

bool DrawsBefore(const Renderer* a, const Renderer* b) {
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    const float za = a->SortDepth(), zb = b->SortDepth();
    if (za != zb) return za > zb;  // deeper first, so nearer ones cover them
    return a->Sequence() < b->Sequence();
}

}  // namespace

PhaseRegistration RenderSystem::Attach(Window& window) {
    SetTargetSize(window.Size());
    return FrameLoop::AddPhaseHandler(FramePhase::Render, [&window] { RenderFrame(window); });
}

void RenderSystem::RenderFrame(Window& window) {
    const PixelSize size = window.Size();
    SetTargetSize(size);
    Camera* camera = Camera::Main();
    window.Clear(camera != nullptr ? camera->BackgroundColor() : Color::Black());
    if (camera != nullptr) {
        RenderContext context(window.Device(), camera->View(size));
        DrawRenderers(context);
    } else {
        State().lastFrame = {};
    }
    if (State().overlay) State().overlay(window.Device(), size);
    window.Present();
}

void RenderSystem::SetOverlayPass(OverlayPass pass) { State().overlay = std::move(pass); }

void RenderSystem::DrawRenderers(RenderContext& context) {
    const std::vector<Renderer*> sorted = SortedRenderers();
    const int callsBefore = context.DrawCalls();
    for (Renderer* renderer : sorted) renderer->Draw(context);
    State().lastFrame = {static_cast<int>(sorted.size()), context.DrawCalls() - callsBefore};
}

std::vector<Renderer*> RenderSystem::SortedRenderers() {
    auto& renderers = State().renderers;
    std::erase_if(renderers, [](const Ref<Renderer>& r) { return r.Get() == nullptr; });
    std::vector<Renderer*> sorted;
    sorted.reserve(renderers.size());
    for (const Ref<Renderer>& r : renderers) sorted.push_back(r.Get());
    std::sort(sorted.begin(), sorted.end(), DrawsBefore);
    return sorted;
}

const RenderStats& RenderSystem::LastFrame() noexcept { return State().lastFrame; }

PixelSize RenderSystem::TargetSize() noexcept { return State().targetSize; }

void RenderSystem::SetTargetSize(PixelSize size) noexcept {
    if (size.width > 0 && size.height > 0) State().targetSize = size;
}

void RenderSystem::Register(Renderer& renderer) {
    auto& renderers = State().renderers;
    const Ref<Renderer> ref(renderer);
    if (std::find(renderers.begin(), renderers.end(), ref) == renderers.end()) renderers.push_back(ref);
}

void RenderSystem::Unregister(Renderer& renderer) {
    auto& renderers = State().renderers;
    Renderer* target = &renderer;
    std::erase_if(renderers, [target](const Ref<Renderer>& r) { return r.Get() == target || r.Get() == nullptr; });
}

std::uint64_t RenderSystem::TargetsResetEpoch() noexcept { return State().targetsResetEpoch; }
void RenderSystem::NotifyTargetsReset() noexcept { ++State().targetsResetEpoch; }

std::uint64_t RenderSystem::NextSequence() noexcept { return State().nextSequence++; }

}  // namespace engine
