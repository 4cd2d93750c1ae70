/*
 * Keeps one frame key and resolves it to an atlas sprite through the skins. Whatever changes the
 * key or the skin clears _spriteKnown, and the next FindSprite looks the sprite up again and
 * remembers it. New code that alters either must clear the flag too, or the old sprite stays on
 * show.
 */
#include "platform/anim/Skeleton.h"

#include "platform/anim/SkeletonData.h"
#include "platform/core/Console.h"
#include "platform/render/SpriteAtlas.h"

#include <stdexcept>

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    if (!_data) throw std::invalid_argument("Skeleton needs skeleton data; load it with SkeletonData::Load");
    SetToSetupPose();
}

bool Skeleton::SetSkin(std::string_view name) {
    auto skin = _data->FindSkin(name);
    if (!skin) {
        Console::Warning("Skeleton " + _data->Source() + ": no skin named \"" + std::string(name) +
                         "\"; the skin stays");
        return false;
    }
    _skin = std::move(skin);
    _spriteKnown = false;
    return true;
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
    _skin = std::move(skin);
    _spriteKnown = false;
}

void Skeleton::SetToSetupPose() {
    _frameKey = _data->SetupFrame();
    _frameRotation = 0.0f;
    _spriteKnown = false;
}

void Skeleton::SetFrameKey(std::string_view key, float rotation) {
    // An unchanged key keeps the remembered sprite; rotation plays no part in the lookup.
    if (_frameKey != key) {
        _frameKey.assign(key);
        _spriteKnown = false;
    }
    _frameRotation = rotation;
}

std::string Skeleton::SpriteName() const {
    if (_frameKey.empty()) return {};
    if (_skin) {
        if (auto sprite = _skin->Resolve(_frameKey)) return *sprite;
    }
    // Skips the default skin when it is the one just asked.
    if (const auto& fallback = _data->DefaultSkin(); fallback && fallback != _skin) {
        if (auto sprite = fallback->Resolve(_frameKey)) return *sprite;
    }
    return _frameKey;
}

const Sprite* Skeleton::FindSprite() const {
    if (_spriteKnown) return _sprite;
    const auto& atlas = _data->Atlas();
    _sprite = atlas && !_frameKey.empty() ? atlas->Find(SpriteName()) : nullptr;
    // A null result is remembered too, so a missing sprite is not searched for at every draw.
    _spriteKnown = true;
    return _sprite;
}

}  // namespace engine
