#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/scene/Component.h"

namespace engine {

namespace detail {
// 2D affine map of the plane plus an independent scale and offset along z.
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;  // [a b; c d]
    float tx = 0.0f, ty = 0.0f;
    float sz = 1.0f, tz = 0.0f;
};
}  // namespace detail

// Position, rotation about z and scale of a GameObject, relative to its parent. Every
// GameObject has exactly one, made with it; it is its first component.
//
// World values compose the chain of parents: a parent's scale and rotation apply to its
// children's positions. Rotations are degrees about z, counter-clockwise, kept as set (not
// wrapped into [0, 360)). The world rotation is the sum along the chain and the world scale
// (LossyScale) the product; both are exact for uniform, positive scales.
class Transform final : public Component {
public:
    // Parenting. With worldPositionStays the world position, rotation and scale are kept and the
    // local values recomputed; without it the local values are kept. A null parent makes the
    // object a root. Throws std::invalid_argument when parent is this transform or one of its
    // descendants. Moving under an inactive parent disables the subtree (and the reverse).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] Transform* Parent() const noexcept { return _parent; }
    [[nodiscard]] Transform& Root() noexcept;

    // The children in the order they were attached; the view changes when the hierarchy does.
    [[nodiscard]] const std::vector<Transform*>& Children() const noexcept { return _children; }
    [[nodiscard]] std::size_t ChildCount() const noexcept { return _children.size(); }
    [[nodiscard]] Transform& GetChild(std::size_t index) const;  // throws std::out_of_range

    [[nodiscard]] Vector3 LocalPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    [[nodiscard]] Vector3 Position() const noexcept {  // world
        if (!_worldPositionValid) CachePosition();
        return _worldPosition;
    }
    void SetPosition(Vector3 position);  // world

    [[nodiscard]] float LocalRotationZ() const noexcept { return _localRotationZ; }
    void SetLocalRotationZ(float degrees);
    [[nodiscard]] float RotationZ() const noexcept;  // world, degrees
    void SetRotationZ(float degrees);                // world, degrees

    [[nodiscard]] Vector3 LocalScale() const noexcept { return _localScale; }
    void SetLocalScale(Vector3 scale);
    [[nodiscard]] Vector3 LossyScale() const noexcept;  // world

    // A point from this transform's local space to world space, and back. The inverse of a
    // transform scaled to zero answers its world position's local image as (0, 0, 0).
    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const noexcept;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const noexcept;

    // Set whenever this transform's world placement may have changed (its own setters, a new
    // parent, or any change of an ancestor); only callers clear it. True on a new object.
    [[nodiscard]] bool HasChanged() const noexcept { return _hasChanged; }
    void SetHasChanged(bool changed) noexcept { _hasChanged = changed; }

    // Moves on whenever HasChanged would be set; never cleared, so several watchers can each keep
    // the value they last saw. Equal values mean an unchanged world placement.
    [[nodiscard]] std::uint64_t PlacementRevision() const noexcept { return _placementRevision; }

    // Change reporting for one watcher: while set, every change that moves PlacementRevision also
    // sets (*flags)[index] to 1, so a watcher of many transforms reads one short array of flags
    // instead of every transform (the physics layer, before each step). Null stops the reports.
    // The watcher keeps the vector alive and big enough, clears the flags it has handled, and
    // stops the reports before the transform or the vector goes.
    void ReportChangesTo(std::vector<std::uint8_t>* flags, std::size_t index) noexcept {
        _changeFlags = flags;
        _changeIndex = index;
    }
    [[nodiscard]] bool ReportsChanges() const noexcept { return _changeFlags != nullptr; }

private:
    friend class GameObject;
    friend class detail::SceneStore;

    using Affine = detail::Affine;

    Transform() = default;

    [[nodiscard]] Affine LocalMatrix() const noexcept;
    [[nodiscard]] Affine WorldMatrix() const noexcept;
    [[nodiscard]] Affine ParentMatrix() const noexcept;
    void MarkChanged() noexcept;
    void MarkSelfChanged() noexcept;
    [[gnu::noinline]] void MarkChildrenChanged() noexcept;
    void CachePosition() const noexcept;

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0.0f, 0.0f, 0.0f};
    float _localRotationZ = 0.0f;
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
    std::uint64_t _placementRevision = 1;
    std::vector<std::uint8_t>* _changeFlags = nullptr;
    std::size_t _changeIndex = 0;
    bool _hasChanged = true;
    // The world matrix as last composed; every change here or above clears the flag (MarkChanged
    // reaches the whole subtree), so world positions read many times a step compose once.
    mutable Affine _worldMatrix;
    mutable bool _worldMatrixValid = false;
    // The world position as last computed, cleared with the matrix: movement tests read every
    // tank's position several times a step while each moves once.
    mutable bool _worldPositionValid = false;
    mutable Vector3 _worldPosition{0.0f, 0.0f, 0.0f};
};

}  // namespace engine
