// One frame of a screen canvas under a dialog of about 30 widgets (layout, pointer routing and
// software drawing at 1280 x 720), and a dialog's whole life: created from its template, shown
// and hidden through its zoom transitions, destroyed; with the heap allocations it costs.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "core/services/ServiceLocator.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Time.h"
#include "platform/render/Font.h"
#include "platform/render/Window.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UISystem.h"
#include "presentation/PresentationConfigTypes.h"
#include "presentation/canvas/CanvasManager.h"
#include "presentation/dialogs/DialogManager.h"
#include "presentation/dialogs/DialogManagerConfigs.h"
#include "presentation/dialogs/DialogManagerExtensions.h"
#include "presentation/dialogs/InfoDialog.h"

namespace {
// Atomic because operator new may be called from any thread.
std::atomic<long long> allocations{0};
}

// Replaces the global operator new for the whole program, which is why it stands outside the
// unnamed namespace. Default array new ends up here too. malloc(0) may return null, which would
// look like a failure, so a size of 0 asks for one byte.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Must stay paired with the malloc above; freeing is not counted.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Color;
using engine::RectDef;
using engine::UIBuilder;

// The least a dialog needs to live: a headless window, a screen canvas and the two managers. Each
// benchmark run builds its own, and because scene, clock and tweens are static, the constructor
// resets them first.
struct World {
    World() {
        engine::SceneManager::ResetForTests();
        engine::FrameClock::Reset();
        engine::Tweens::ResetForTests();
        Orvane::RegisterPresentationConfigTypes(TANKS_ASSET_DIR);
        engine::Fonts::SetDefaultPath(engine::Fonts::FindDefault(TANKS_ASSET_DIR));
        engine::InitRenderLibraries();
        engine::WindowDef def;
        def.headless = true;
        // The window comes after the render libraries are initialised and before the UI is built.
        window = engine::Window::Create(def);
        engine::GameObject& screen = engine::GameObject::Create("Screen");
        canvas = &screen.AddComponent<engine::Canvas>();
        screen.AddComponent<engine::CanvasScaler>();
        UIBuilder::Panel("Background", screen.GetTransform(), RectDef::Fill(), Color::FromBytes(30, 60, 44));
        canvases = std::make_shared<Orvane::CanvasManager>();
        // The canvas is on the stack of canvases before the dialog manager receives it.
        canvases->PushCanvas(*canvas);
        dialogs = std::make_shared<Orvane::DialogManager>(
            canvases, Orvane::ScriptableDialogManagerConfigImpl({Orvane::InfoDialog::TemplatePath}));
        // Registered under the interface type, so a lookup must ask for IDialogManager and not for
        // the concrete class.
        Orvane::ServiceLocator::Instance().Provide(Orvane::Type::Of<Orvane::IDialogManager>(),
                                                   std::shared_ptr<Orvane::IDialogManager>(dialogs));
    }
    // Withdraws the service first, then clears the scene. The members are destroyed only after
    // this body, so the window and managers still exist while the scene objects go.
    ~World() {
        Orvane::ServiceLocator::Instance().Provide(Orvane::Type::Of<Orvane::IDialogManager>(), nullptr);
        engine::SceneManager::ResetForTests();
        engine::FrameClock::Reset();
    }

    // Declared first and therefore destroyed last, after the managers.
    std::unique_ptr<engine::Window> window;
    // Owned by the scene object, not by World; invalid once the scene is reset.
    engine::Canvas* canvas = nullptr;
    std::shared_ptr<Orvane::CanvasManager> canvases;
    std::shared_ptr<Orvane::DialogManager> dialogs;
};

void BM_CanvasFrameWithDialog(benchmark::State& state) {
    World world;
    // A shop-like dialog: backdrop, panel, title, a 3 x 4 grid of item cards (panel, label,
    // price button) and a close button: 46 objects, 33 of them drawn widgets.
    engine::GameObject& dialog = UIBuilder::Object("Dialog", world.canvas->GetTransform(), RectDef::Fill());
    UIBuilder::Panel("Backdrop", dialog.GetTransform(), RectDef::Fill(), Color{0, 0, 0, 0.55f});
    engine::GameObject& panel =
        UIBuilder::Panel("Panel", dialog.GetTransform(), RectDef::At({0, 0}, {1000, 620}), Color::FromBytes(46, 52, 64))
            .GetGameObject();
    UIBuilder::Label("Title", panel.GetTransform(), RectDef::At({0, 270}, {600, 60}), "Shop", 44.0f);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Centres are x = -300, 0, 300 and y = 140, -30, -200. Cards of 260 by 150 leave gaps
            // of 40 and 20 between them.
            const float x = -300.0f + 300.0f * column, y = 140.0f - 170.0f * row;
            engine::GameObject& card = UIBuilder::Panel("Card", panel.GetTransform(), RectDef::At({x, y}, {260, 150}),
                                                        Color::FromBytes(70, 76, 90))
                                           .GetGameObject();
            // The price follows the card's place: row 1, column 2 gives 100 * (3 + 2 + 1) = 600.
            UIBuilder::TextButton("Buy", card.GetTransform(), RectDef::At({0, -40}, {180, 50}),
                                  Color::FromBytes(76, 160, 80), std::to_string(100 * (row * 3 + column + 1)), 28.0f);
        }
    }
    UIBuilder::TextButton("CloseButton", panel.GetTransform(), RectDef::At({460, 270}, {60, 60}),
                          Color::FromBytes(200, 70, 60), "X", 32.0f);
    engine::UISystem::Draw(world.window->Device(), world.window->Size());  // glyphs rendered once
    for (auto _ : state) {
        // Down and Up at the same point form a complete press, so no pointer stays held into the
        // next frame.
        engine::UISystem::Route({0, engine::PointerPhase::Down, {20.0f, 20.0f}});
        engine::UISystem::Route({0, engine::PointerPhase::Up, {20.0f, 20.0f}});
        world.window->Clear(Color::Black());
        engine::UISystem::Draw(world.window->Device(), world.window->Size());
        world.window->Present();
    }
    // Taken from the last frame drawn, not averaged; the dialog does not change between frames.
    state.counters["widgets"] = engine::UISystem::LastDraw().graphics;
    state.counters["draw_calls"] = engine::UISystem::LastDraw().drawCalls;
}
BENCHMARK(BM_CanvasFrameWithDialog)->Unit(benchmark::kMicrosecond);

// Times a dialog from creation to destruction. The transitions advance only when frames are run,
// so the benchmark drives the frame loop itself, and the number of frames they take is part of the
// result.
void BM_DialogCreateShowHide(benchmark::State& state) {
    World world;
    long long allocated = 0;
    for (auto _ : state) {
        // Taken inside the loop, so the allocations of building World are left out.
        const long long before = allocations.load();
        auto& dialog = Orvane::DialogManagerExtensions::CreateDialog<Orvane::InfoDialog>(*world.dialogs);
        dialog.SetContent("Saved");
        // The plain reference would dangle once the dialog is destroyed; the Ref turns false
        // instead and ends the second loop.
        const engine::Ref<Orvane::InfoDialog> ref(dialog);
        engine::Task<> show = dialog.Show();
        while (!show.IsCompleted()) engine::FrameLoop::RunFrame(1.0f / 60.0f);
        // The wait that follows is on the Ref and not on this task, so the measurement runs until
        // the dialog is really gone.
        engine::Task<> hide = ref->Hide(Orvane::DialogResult::Close);
        while (ref) engine::FrameLoop::RunFrame(1.0f / 60.0f);
        // Includes what the frames themselves allocate, not just the dialog.
        allocated += allocations.load() - before;
    }
    // kAvgIterations divides the total by the number of iterations.
    state.counters["allocs_per_dialog"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DialogCreateShowHide)->Unit(benchmark::kMillisecond);

}  // namespace
