#include "platform/render/Renderer.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/Transform.h"

namespace engine {

// A renderer torn down without OnDisable (its scene dropped wholesale) must not stay listed.
Renderer::~Renderer() { RenderSystem::Unregister(*this); }

float Renderer::SortDepth() const { return GetTransform().Position().z; }

void Renderer::OnEnable() {
    if (_sequence == 0) _sequence = RenderSystem::NextSequence();
    RenderSystem::Register(*this);
}

void Renderer::OnDisable() { RenderSystem::Unregister(*this); }

}  // namespace engine
