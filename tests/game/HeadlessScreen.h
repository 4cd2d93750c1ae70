#pragma once

// A headless 1280 x 720 window that draws the frame loop's scene, so a test can save what the
// player would see.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/FrameLoop.h"
#include "platform/ui/UISystem.h"

namespace gametesting {

class HeadlessScreen {
public:
    explicit HeadlessScreen(const std::filesystem::path& assetDir) {
        engine::Fonts::SetDefaultPath(engine::Fonts::FindDefault(assetDir));
        if (!engine::InitRenderLibraries()) return;
        engine::WindowDef def;
        def.headless = true;
        _window = engine::Window::Create(def);
        _window->SetCaptureFrames(true);
        _render = engine::RenderSystem::Attach(*_window);
        _ui = engine::UISystem::Attach();
    }
    ~HeadlessScreen() {
        _ui.Reset();
        _render.Reset();
    }
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    // Draws one more frame and saves it as name in the test's working folder.
    bool Save(const std::string& name, std::string* error) {
        if (!_window) return false;
        engine::FrameLoop::RunFrame(1.0f / 60.0f);
        return _window->SaveScreenshot(std::filesystem::current_path() / name, error);
    }

private:
    std::unique_ptr<engine::Window> _window;
    engine::PhaseRegistration _render;
    engine::UIAttachment _ui;
};

}  // namespace gametesting
