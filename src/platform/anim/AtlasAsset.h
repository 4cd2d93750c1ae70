#pragma once

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class SpriteAtlas;
class Texture;

// An atlas as the animation runtime's asset: the atlas itself, loaded on demand, and its page
// images (its "materials").
class AtlasAsset {
public:
    virtual ~AtlasAsset() = default;

    // The atlas, loaded on first use; null when it cannot be loaded. onlyMetaData asks for the
    // regions without their images where an asset can tell the two apart.
    virtual std::shared_ptr<const SpriteAtlas> GetAtlas(bool onlyMetaData = false) = 0;
    // The first page image, or null.
    [[nodiscard]] virtual std::shared_ptr<const Texture> PrimaryMaterial() = 0;
    [[nodiscard]] virtual std::vector<std::shared_ptr<const Texture>> Materials() = 0;
    [[nodiscard]] virtual int MaterialCount() = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    // Forgets the loaded atlas; the next GetAtlas loads it again.
    virtual void Clear() = 0;
};

// The atlas of one atlas file (SpriteAtlas format). A file that does not load is logged once per
// attempt and reads as no atlas.
class FileAtlasAsset final : public AtlasAsset {
public:
    explicit FileAtlasAsset(std::filesystem::path path) : _path(std::move(path)) {}

    std::shared_ptr<const SpriteAtlas> GetAtlas(bool onlyMetaData = false) override;
    [[nodiscard]] std::shared_ptr<const Texture> PrimaryMaterial() override;
    [[nodiscard]] std::vector<std::shared_ptr<const Texture>> Materials() override;
    [[nodiscard]] int MaterialCount() override { return static_cast<int>(Materials().size()); }
    [[nodiscard]] bool IsLoaded() const override { return _atlas != nullptr; }
    void Clear() override { _atlas.reset(); }

private:
    std::filesystem::path _path;
    std::shared_ptr<const SpriteAtlas> _atlas;
};

}  // namespace engine
