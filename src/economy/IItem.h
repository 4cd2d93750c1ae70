#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// Anything with an identity shown to the player.
class IItem {
public:
    virtual ~IItem() = default;

    [[nodiscard]] virtual std::string Id() const = 0;
    [[nodiscard]] virtual std::string Name() const = 0;
    [[nodiscard]] virtual std::string Description() const = 0;
};

// An (item id, amount) pair: a cost, a gain or a default balance.
class IItemBundle {
public:
    virtual ~IItemBundle() = default;

    [[nodiscard]] virtual std::string Id() const = 0;
    [[nodiscard]] virtual std::int32_t Amount() const = 0;
};

using ItemBundles = std::vector<std::shared_ptr<const IItemBundle>>;

// A plain immutable bundle; every expansion result of the store is made of these.
class ItemBundle final : public IItemBundle {
public:
    ItemBundle(std::string id, std::int32_t amount) : _id(std::move(id)), _amount(amount) {}

    [[nodiscard]] std::string Id() const override { return _id; }
    [[nodiscard]] std::int32_t Amount() const override { return _amount; }

private:
    std::string _id;
    std::int32_t _amount;
};

// A plain immutable item; a missing name or description reads as the empty string.
class Item final : public IItem {
public:
    explicit Item(std::string id, std::string name = {}, std::string description = {})
        : _id(std::move(id)), _name(std::move(name)), _description(std::move(description)) {}

    [[nodiscard]] std::string Id() const override { return _id; }
    [[nodiscard]] std::string Name() const override { return _name; }
    [[nodiscard]] std::string Description() const override { return _description; }

private:
    std::string _id;
    std::string _name;
    std::string _description;
};

}  // namespace Orvane
