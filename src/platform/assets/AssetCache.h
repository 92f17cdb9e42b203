#pragma once

#include "platform/assets/AsyncOperation.h"
#include "platform/content/Catalog.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Object.h"
#include "platform/core/TypeName.h"
#include "platform/tasks/Task.h"

#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// Typed loads of catalogued assets, shared by every holder and counted by
// holds. A request's type is part of its key: requests of one GUID and one
// type share one load and one object; a request of a GUID that is held, or
// being loaded, as another type fails with an error naming the GUID and both
// types. Every load completes on a later frame, never inside the call.
class AssetCache final : public Object {
public:
    explicit AssetCache(ContentLibrary& library) : _library(library) {}

    // Each successful request is one hold, given back with Release. A failed
    // load is not kept: the next request tries again.
    template <typename T>
    std::shared_ptr<LoadOperation<T>> LoadAsync(std::string guid);
    // Gives back one hold; after the last, the cache forgets the asset
    // (holders' own pointers keep it alive while they use it). False when
    // nothing of that GUID is held.
    bool Release(std::string_view guid);
    int HoldCount(std::string_view guid) const;

    // How loads of one asset kind read their file (configuration assets are
    // built in; the sound kind registers its clips).
    template <typename T>
    void RegisterLoader(AssetKind kind, std::function<std::shared_ptr<T>(const std::filesystem::path&)> load);

    std::string DebugName() const override { return "asset cache"; }

private:
    using Waiter = std::function<void(const std::shared_ptr<void>*, const std::string&)>;
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;
    struct Held {
        std::shared_ptr<void> object;
        std::type_index type;
        std::string typeName;
        int holds = 0;
    };
    // One load in flight: a GUID asked for as one type.
    struct PendingKey {
        std::string guid;
        std::type_index type;
        friend bool operator<(const PendingKey& a, const PendingKey& b) {
            return a.guid != b.guid ? a.guid < b.guid : a.type < b.type;
        }
    };
    struct Pending {
        std::string typeName;
        std::uint64_t order = 0;  // when it was first asked for
        std::vector<Waiter> waiters;
    };
    struct Loader {
        std::type_index type;
        std::string typeName;
        ErasedLoader load;
    };

    template <typename T>
    std::shared_ptr<void> LoadNow(const std::string& guid);
    void Request(const std::string& guid, std::type_index type, std::string_view typeName, Waiter waiter,
                 std::function<std::shared_ptr<void>()> load);
    Task RunLoad(PendingKey key, std::function<std::shared_ptr<void>()> load);
    void Finish(const PendingKey& key, std::shared_ptr<void> object, const std::string& error);
    // The error for a request of `guid` as `typeName` while it is held or
    // loading as another type; empty when there is no such conflict.
    std::string TypeConflict(const PendingKey& key, const Pending& request) const;
    const Loader& LoaderFor(const std::string& guid, const CatalogEntry& entry, std::type_index type,
                            std::string_view typeName) const;

    ContentLibrary& _library;
    std::unordered_map<std::string, Held> _held;
    std::map<PendingKey, Pending> _pending;
    std::uint64_t _requests = 0;
    std::unordered_map<AssetKind, Loader> _loaders;
};

template <typename T>
void AssetCache::RegisterLoader(AssetKind kind, std::function<std::shared_ptr<T>(const std::filesystem::path&)> load) {
    _loaders.insert_or_assign(kind, Loader{typeid(T), std::string(TypeName<T>()),
                                           [load = std::move(load)](const std::filesystem::path& file) {
                                               return std::static_pointer_cast<void>(load(file));
                                           }});
}

template <typename T>
std::shared_ptr<void> AssetCache::LoadNow(const std::string& guid) {
    const CatalogEntry* entry = _library.GetCatalog().Find(guid);
    if (entry == nullptr) {
        throw std::runtime_error("no asset with GUID " + guid + " in the catalogue");
    }
    if (entry->kind == AssetKind::Config) {
        return std::static_pointer_cast<void>(_library.LoadConfig<T>(guid));
    }
    const Loader& loader = LoaderFor(guid, *entry, typeid(T), TypeName<T>());
    return loader.load(_library.GetCatalog().PathOf(*entry));
}

template <typename T>
std::shared_ptr<LoadOperation<T>> AssetCache::LoadAsync(std::string guid) {
    auto op = std::make_shared<LoadOperation<T>>();
    // The waiter casts to T only what a load keyed by T produced.
    Request(
        guid, typeid(T), TypeName<T>(),
        [op](const std::shared_ptr<void>* object, const std::string& error) {
            if (object == nullptr) {
                op->Fail(error);
                return;
            }
            op->SetResult(std::static_pointer_cast<T>(*object));
            op->Succeed();
        },
        [this, guid] { return LoadNow<T>(guid); });
    return op;
}

}  // namespace platform
