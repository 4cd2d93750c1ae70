#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/Component.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/ProcessState.h"

namespace scene_test {

// Every test starts with no objects, scenes or templates and a fresh clock.
class SceneTest : public testsupport::ProcessTest {
protected:
    static void Frame(float delta = 1.0f / 60.0f) { engine::FrameLoop::RunFrame(delta); }

    std::vector<std::string> log;
};

// Writes "<object>.<tag>:<hook>" into a shared log for every hook it receives.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& log, std::string tag = "R") : _log(log), _tag(std::move(tag)) {}

    int updates = 0;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void OnDisable() override { Write("OnDisable"); }
    void Update() override {
        ++updates;
        Write("Update");
    }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* hook) { _log.push_back(GetGameObject().Name() + "." + _tag + ":" + hook); }

    std::vector<std::string>& _log;
    std::string _tag;
};

}  // namespace scene_test
