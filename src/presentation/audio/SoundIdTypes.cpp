/*
 * Keeps one process-wide list of enumerations, filled by Add and searched linearly by name or by
 * type. Each entry has its own heap allocation, so a pointer from Find stays valid while the list
 * grows; registering a name again overwrites that entry in place.
 */
#include "presentation/audio/SoundIdTypes.h"

#include <algorithm>
#include <memory>

#include "core/services/Type.h"

namespace Orvane {
namespace {

// Created on first use, so registration also works during the static initialization of other
// source files.
std::vector<std::unique_ptr<SoundIdTypes::Entry>>& Entries() {
    static std::vector<std::unique_ptr<SoundIdTypes::Entry>> entries;
    return entries;
}

}  // namespace

void SoundIdTypes::Add(Entry entry) {
    std::sort(entry.values.begin(), entry.values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& existing : Entries()) {
        if (existing->name == entry.name) {
            *existing = std::move(entry);
            return;
        }
    }
    Entries().push_back(std::make_unique<Entry>(std::move(entry)));
}

const SoundIdTypes::Entry* SoundIdTypes::Find(std::string_view name) {
    for (const auto& entry : Entries()) {
        if (entry->name == name) {
            return entry.get();
        }
    }
    return nullptr;
}

// If App.Audio names only the value 2, as Win, then 2 gives "App.Audio.Win" and 9 gives
// "App.Audio(9)".
std::string SoundIdTypes::Describe(const SoundId& id) {
    for (const auto& entry : Entries()) {
        if (*entry->type != id.EnumType()) {
            continue;
        }
        for (const auto& [value, name] : entry->values) {
            if (value == id.Value()) {
                return entry->name + "." + name;
            }
        }
        return entry->name + "(" + std::to_string(id.Value()) + ")";
    }
    return Type::Of(id.EnumType()).FullName() + "(" + std::to_string(id.Value()) + ")";
}

}  // namespace Orvane
