// Fuzz target: one stored text read as every record the game keeps, then written back. Reading
// must fall back to defaults and keep bad texts aside, never crash; writing what was read must
// always succeed.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/data/JsonDataManager.h"
#include "core/device/PlatformManager.h"
#include "economy/InventoryManager.h"
#include "economy/StoreManagerData.h"
#include "meta/DefaultBombSkinManager.h"
#include "meta/DefaultHeroSkinManager.h"
#include "meta/DefaultLevelService.h"
#include "meta/DefaultShopBoosterManager.h"
#include "meta/DefaultTutorialManager.h"
#include "platform/core/Console.h"
#include "platform/core/PreferenceStore.h"
#include "presentation/audio/AudioManager.h"

namespace {

template <class T>
void ReadAndWrite(engine::PreferenceStore& store, Orvane::IDataManager& data, const std::string& text) {
    store.SetString("record", text);
    const T record = data.Get("record", T{});
    if (!data.Set("record", record)) std::abort();
    // What was written reads back clean.
    engine::ConsoleCapture console;
    (void)data.Get("record", T{});
    if (console.Count(engine::LogLevel::Error) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const auto store = engine::PreferenceStore::OpenInMemory();
    static Orvane::JsonDataManager data(*store);
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    engine::ConsoleCapture quiet;
    ReadAndWrite<Orvane::AudioManager::Data>(*store, data, text);
    ReadAndWrite<Orvane::PlatformManager::Data>(*store, data, text);
    ReadAndWrite<Orvane::InventoryManager::Data>(*store, data, text);
    ReadAndWrite<Orvane::Internal::StoreManagerData::Data>(*store, data, text);
    ReadAndWrite<App::DefaultLevelService::Data>(*store, data, text);
    ReadAndWrite<App::DefaultHeroSkinManager::Data>(*store, data, text);
    ReadAndWrite<App::DefaultBombSkinManager::Data>(*store, data, text);
    ReadAndWrite<App::DefaultShopBoosterManager::Data>(*store, data, text);
    ReadAndWrite<App::DefaultTutorialManager::Data>(*store, data, text);
    // Backups pile up across runs otherwise.
    for (const char* key : {"record.corrupt", "record.corrupt.2", "record.corrupt.3"}) store->DeleteKey(key);
    return 0;
}
