/*
 * Turns each object's local position, z rotation and scale into world values and back along the
 * parent chain. Setters write local fields, then MarkChanged invalidates the cached matrix and
 * position of the whole subtree; the next read composes them again on demand. Rotation and scale
 * are not cached: RotationZ and LossyScale walk up the chain at each call. SetParent checks the
 * new parent, optionally recomputes the locals and leaves the relinking to SceneStore.
 */
#include "platform/scene/Transform.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneStore.h"

namespace engine {

namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;
// Below this a determinant or scale counts as zero: the transform flattens space.
constexpr float Degenerate = 1e-12f;

}  // namespace

// Scales first, then rotates, then moves. At 90 degrees with scale (2, 3) this gives about a = 0,
// b = -3, c = 2, d = 0, so local (1, 0) lands 2 up the y axis from the position.
Transform::Affine Transform::LocalMatrix() const noexcept {
    float radians = _localRotationZ * DegreesToRadians;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    Affine m;
    m.a = cosine * _localScale.x;
    m.b = -sine * _localScale.y;
    m.c = sine * _localScale.x;
    m.d = cosine * _localScale.y;
    m.tx = _localPosition.x;
    m.ty = _localPosition.y;
    m.sz = _localScale.z;
    m.tz = _localPosition.z;
    return m;
}

namespace {

// The result applies inner first, then outer. With outer at x = 10 and scale 2 and inner at x = 3,
// both unrotated, tx is 2 * 3 + 10 = 16.
detail::Affine Compose(const detail::Affine& outer, const detail::Affine& inner) noexcept {
    detail::Affine m;
    m.a = outer.a * inner.a + outer.b * inner.c;
    m.b = outer.a * inner.b + outer.b * inner.d;
    m.c = outer.c * inner.a + outer.d * inner.c;
    m.d = outer.c * inner.b + outer.d * inner.d;
    m.tx = outer.a * inner.tx + outer.b * inner.ty + outer.tx;
    m.ty = outer.c * inner.tx + outer.d * inner.ty + outer.ty;
    m.sz = outer.sz * inner.sz;
    m.tz = outer.sz * inner.tz + outer.tz;
    return m;
}

Vector3 Apply(const detail::Affine& m, Vector3 p) noexcept {
    return Vector3{m.a * p.x + m.b * p.y + m.tx, m.c * p.x + m.d * p.y + m.ty, m.sz * p.z + m.tz};
}

// Undoes Apply: for scale 2 at x = 10, world x 16 gives dx = 6, det = 4 and (2 * 6) / 4 = 3. The
// plane and z are tested apart, so a flattened plane leaves x and y at 0 while z is still solved.
Vector3 ApplyInverse(const detail::Affine& m, Vector3 p) noexcept {
    float det = m.a * m.d - m.b * m.c;
    Vector3 result{0.0f, 0.0f, 0.0f};
    if (std::fabs(det) > Degenerate) {
        float dx = p.x - m.tx;
        float dy = p.y - m.ty;
        result.x = (m.d * dx - m.b * dy) / det;
        result.y = (-m.c * dx + m.a * dy) / det;
    }
    if (std::fabs(m.sz) > Degenerate) {
        result.z = (p.z - m.tz) / m.sz;
    }
    return result;
}

// A parent scale of about zero has no inverse, so the value comes back undivided.
float Divide(float value, float by) noexcept { return std::fabs(by) > Degenerate ? value / by : value; }

}  // namespace

// The recursion fills the cache of each invalid ancestor on the way, so siblings read later reuse
// the parent's matrix.
Transform::Affine Transform::WorldMatrix() const noexcept {
    if (!_worldMatrixValid) {
        _worldMatrix = _parent != nullptr ? Compose(_parent->WorldMatrix(), LocalMatrix()) : LocalMatrix();
        _worldMatrixValid = true;
    }
    return _worldMatrix;
}

Transform::Affine Transform::ParentMatrix() const noexcept {
    return _parent != nullptr ? _parent->WorldMatrix() : Affine{};
}

Transform& Transform::Root() noexcept {
    Transform* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    return *root;
}

Transform& Transform::GetChild(std::size_t index) const {
    if (index >= _children.size()) {
        throw std::out_of_range("Transform::GetChild: index " + std::to_string(index) + " is past the " +
                                std::to_string(_children.size()) + " children of \"" + GetGameObject().Name() + "\"");
    }
    return *_children[index];
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // Starts at parent itself, so parenting to itself is caught too. Both checks run before any
    // field is written, so a throw leaves the transform as it was.
    for (Transform* ancestor = parent; ancestor != nullptr; ancestor = ancestor->_parent) {
        if (ancestor == this) {
            throw std::invalid_argument("Transform::SetParent: \"" + GetGameObject().Name() +
                                        "\" cannot become a child of itself or of its own descendant");
        }
    }
    if (parent != nullptr && !parent->IsAlive()) {
        throw std::invalid_argument("Transform::SetParent: the new parent of \"" + GetGameObject().Name() +
                                    "\" is destroyed");
    }
    if (worldPositionStays) {
        // New locals are computed before relinking so that hooks run by the relink already
        // see the kept world placement.
        Vector3 position = Position();
        float rotation = RotationZ();
        Vector3 scale = LossyScale();
        Affine parentMatrix = parent != nullptr ? parent->WorldMatrix() : Affine{};
        float parentRotation = parent != nullptr ? parent->RotationZ() : 0.0f;
        Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3{1.0f, 1.0f, 1.0f};
        _localPosition = ApplyInverse(parentMatrix, position);
        // World 30 under a new parent at 90 becomes local -60.
        _localRotationZ = rotation - parentRotation;
        _localScale =
            Vector3{Divide(scale.x, parentScale.x), Divide(scale.y, parentScale.y), Divide(scale.z, parentScale.z)};
    }
    // Needed even when the locals are kept, since the world placement will follow another parent.
    // It also drops the cache that Position() filled under the old one before Relink runs hooks.
    MarkChanged();
    detail::SceneStore::Instance().Relink(*this, parent);
}

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    MarkChanged();
}

void Transform::CachePosition() const noexcept {
    // Needs just the parent's matrix, so a position read does not compute this object's own sine
    // and cosine.
    _worldPosition = _parent != nullptr ? Apply(_parent->WorldMatrix(), _localPosition) : _localPosition;
    _worldPositionValid = true;
}

void Transform::SetPosition(Vector3 position) {
    _localPosition = _parent != nullptr ? ApplyInverse(_parent->WorldMatrix(), position) : position;
    MarkChanged();
}

void Transform::SetLocalRotationZ(float degrees) {
    _localRotationZ = degrees;
    MarkChanged();
}

float Transform::RotationZ() const noexcept {
    return _parent != nullptr ? _parent->RotationZ() + _localRotationZ : _localRotationZ;
}

void Transform::SetRotationZ(float degrees) {
    _localRotationZ = _parent != nullptr ? degrees - _parent->RotationZ() : degrees;
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    MarkChanged();
}

Vector3 Transform::LossyScale() const noexcept {
    if (_parent == nullptr) {
        return _localScale;
    }
    Vector3 parent = _parent->LossyScale();
    return Vector3{parent.x * _localScale.x, parent.y * _localScale.y, parent.z * _localScale.z};
}

Vector3 Transform::TransformPoint(Vector3 local) const noexcept { return Apply(WorldMatrix(), local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const noexcept { return ApplyInverse(WorldMatrix(), world); }

// The revision moves on even when a setter writes the value already held, so watchers may see a
// change without a move.
void Transform::MarkSelfChanged() noexcept {
    _hasChanged = true;
    _worldMatrixValid = false;
    _worldPositionValid = false;
    ++_placementRevision;
    if (_changeFlags != nullptr) {
        (*_changeFlags)[_changeIndex] = 1;
    }
}

void Transform::MarkChanged() noexcept {
    MarkSelfChanged();
    MarkChildrenChanged();
}

// Descends even into children whose caches are already invalid, because their revision, HasChanged
// and report flag must move on with each change.
void Transform::MarkChildrenChanged() noexcept {
    // Every move of a tank or bullet reaches its whole subtree, mostly leaves: those are marked
    // here without a call of their own.
    for (Transform* child : _children) {
        child->MarkSelfChanged();
        if (!child->_children.empty()) {
            child->MarkChildrenChanged();
        }
    }
}

}  // namespace engine
