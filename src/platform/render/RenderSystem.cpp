#include "platform/render/RenderSystem.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenOverlays.h"
#include "platform/render/Window.h"

#include <algorithm>

namespace engine {

namespace {

// Squeezing the list costs O(n), so it waits until the holes are many and at least half of it:
// listing and unlisting stay O(1) amortised however many renderers a map builds.
constexpr std::size_t MinHolesToSqueeze = 64;
// A few new renderers are sorted into place by insertion; a larger batch sorts the whole list.
constexpr std::size_t MaxInsertedBySliding = 32;

struct Registry {
    // The drawing order as of the last sort, renderers listed since then appended. A null entry
    // is a renderer unlisted since; each renderer knows its index (Renderer::_listIndex).
    std::vector<Renderer*> renderers;
    std::size_t holes = 0;
    std::size_t sortedCount = 0;  // leading entries that were in drawing order at the last sort
    int drawing = 0;              // a draw walks the list by index: no squeezing meanwhile
    std::uint64_t nextSequence = 1;
    RenderStats lastFrame;
    PixelSize targetSize{1280, 720};
    std::uint64_t targetsResetEpoch = 0;
    RenderSystem::OverlayPass overlay;
};

Registry& State() {
    // Never destroyed: renderers may unlist themselves from other statics at exit.
    static auto* registry = new Registry();
    return *registry;
}

class DrawingGuard {
public:
    DrawingGuard() { ++State().drawing; }
    ~DrawingGuard() { --State().drawing; }
    DrawingGuard(const DrawingGuard&) = delete;
    DrawingGuard& operator=(const DrawingGuard&) = delete;
};

}  // namespace

// The order of drawing (see Renderer): a strict total order, since sequences are unique, so
// every correct sort gives the same list.
struct RenderSystem::Order {
    static bool DrawsBefore(const Renderer* a, const Renderer* b) noexcept {
        if (a->_sortingOrder != b->_sortingOrder) return a->_sortingOrder < b->_sortingOrder;
        if (a->_sortDepth != b->_sortDepth) return a->_sortDepth > b->_sortDepth;  // deeper first
        return a->_sequence < b->_sequence;
    }

    // Drops the holes, keeping the order of the rest.
    static void Squeeze(Registry& state) {
        if (state.holes == 0) return;
        std::size_t kept = 0, keptSorted = 0;
        for (std::size_t index = 0; index < state.renderers.size(); ++index) {
            Renderer* renderer = state.renderers[index];
            if (renderer == nullptr) continue;
            if (index < state.sortedCount) ++keptSorted;
            renderer->_listIndex = kept;
            state.renderers[kept++] = renderer;
        }
        state.renderers.resize(kept);
        state.sortedCount = keptSorted;
        state.holes = 0;
    }

    // Brings the list into drawing order. The last frame's order is kept, so a frame in which
    // little moved costs one pass.
    static void Sort(Registry& state) {
        Squeeze(state);
        auto& list = state.renderers;
        for (Renderer* renderer : list) renderer->_sortDepth = renderer->SortDepth();
        if (list.size() - state.sortedCount > MaxInsertedBySliding) {
            std::sort(list.begin(), list.end(), DrawsBefore);
        } else {
            for (std::size_t index = 1; index < list.size(); ++index) {
                Renderer* moving = list[index];
                std::size_t slot = index;
                while (slot > 0 && DrawsBefore(moving, list[slot - 1])) {
                    list[slot] = list[slot - 1];
                    --slot;
                }
                list[slot] = moving;
            }
        }
        for (std::size_t index = 0; index < list.size(); ++index) list[index]->_listIndex = index;
        state.sortedCount = list.size();
    }
};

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
        context.SetOpaqueTarget(ColorByte(camera->BackgroundColor().a) == 255);
        DrawRenderers(context);
    } else {
        State().lastFrame = {};
    }
    // The screen toolkit draws first; full-screen placeholders (ads) lie over everything.
    if (State().overlay) State().overlay(window.Device(), size);
    ScreenOverlays::DrawAll(window.Device(), size);
    window.Present();
}

void RenderSystem::SetOverlayPass(OverlayPass pass) { State().overlay = std::move(pass); }

void RenderSystem::DrawRenderers(RenderContext& context) {
    Registry& state = State();
    if (state.drawing > 0) return;  // a renderer drawing the scene again would loop
    Order::Sort(state);
    const int callsBefore = context.DrawCalls();
    int drawn = 0;
    {
        // Renderers listed while drawing wait for the next frame; one unlisted meanwhile is skipped.
        DrawingGuard guard;
        const std::size_t count = state.renderers.size();
        for (std::size_t index = 0; index < count; ++index) {
            if (Renderer* renderer = state.renderers[index]) {
                renderer->Draw(context);
                ++drawn;
            }
        }
    }
    state.lastFrame = {drawn, context.DrawCalls() - callsBefore};
}

std::vector<Renderer*> RenderSystem::SortedRenderers() {
    Registry& state = State();
    if (state.drawing == 0) Order::Sort(state);
    std::vector<Renderer*> sorted;
    sorted.reserve(state.renderers.size());
    for (Renderer* renderer : state.renderers) {
        if (renderer != nullptr) sorted.push_back(renderer);
    }
    return sorted;
}

const RenderStats& RenderSystem::LastFrame() noexcept { return State().lastFrame; }

PixelSize RenderSystem::TargetSize() noexcept { return State().targetSize; }

void RenderSystem::SetTargetSize(PixelSize size) noexcept {
    if (size.width > 0 && size.height > 0) State().targetSize = size;
}

void RenderSystem::Register(Renderer& renderer) {
    if (renderer._listIndex != Renderer::NotListed) return;
    Registry& state = State();
    renderer._listIndex = state.renderers.size();
    state.renderers.push_back(&renderer);
}

void RenderSystem::Unregister(Renderer& renderer) {
    if (renderer._listIndex == Renderer::NotListed) return;
    Registry& state = State();
    state.renderers[renderer._listIndex] = nullptr;
    renderer._listIndex = Renderer::NotListed;
    ++state.holes;
    if (state.drawing == 0 && state.holes >= MinHolesToSqueeze && state.holes * 2 >= state.renderers.size()) {
        Order::Squeeze(state);
    }
}

std::uint64_t RenderSystem::TargetsResetEpoch() noexcept { return State().targetsResetEpoch; }
void RenderSystem::NotifyTargetsReset() noexcept { ++State().targetsResetEpoch; }

std::uint64_t RenderSystem::NextSequence() noexcept { return State().nextSequence++; }

}  // namespace engine
