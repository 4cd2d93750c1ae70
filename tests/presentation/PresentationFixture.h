/*
 * Puts the global engine state into a known condition around a presentation test, and lets the
 * test drive frames and pointer input by hand. SetUp resets, registers the templates and then
 * builds the canvas; TearDown resets again. A derived fixture that overrides either one has to
 * call the base version, or it loses the canvas and the cleanup.
 */
#pragma once

#include <gtest/gtest.h>

#include "core/services/ServiceLocator.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "presentation/PresentationConfigTypes.h"

namespace presentation_testing {

constexpr float FrameDelta = 1.0f / 60.0f;

// Fresh scene, clock, tweens and pointers, the presentation templates registered, and one
// 1280 x 720 root canvas.
class PresentationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        Orvane::RegisterPresentationConfigTypes(TANKS_ASSET_DIR);
        engine::RenderSystem::SetTargetSize({1280, 720});
        engine::GameObject& object = engine::GameObject::Create("ScreenCanvas");
        canvas = &object.AddComponent<engine::Canvas>();
        object.AddComponent<engine::CanvasScaler>();
    }
    void TearDown() override { Reset(); }

    static void Reset() {
        engine::SceneManager::ResetForTests();
        engine::FrameClock::Reset();
        engine::Tweens::ResetForTests();
        engine::Input::Reset();
        engine::Application::Reset();
        engine::UISystem::Reset();
    }

    // Sixty frames make one second of engine time, so Frames(30) moves animations on by half a
    // second.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::FrameLoop::RunFrame(FrameDelta);
    }

    // Both phases are routed without a frame between them, so animations do not advance during a
    // tap.
    static void Tap(engine::Vector2 at) {
        engine::UISystem::Route({0, engine::PointerPhase::Down, at});
        engine::UISystem::Route({0, engine::PointerPhase::Up, at});
    }

    engine::Canvas* canvas = nullptr;
};

}  // namespace presentation_testing
