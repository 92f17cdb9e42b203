/*
 * Turns asset GUIDs into shared meshes and materials, kept in one store for the whole process. A
 * lookup answers from its cache first, then asks the content library and keeps what it makes, so
 * later callers share the same object. A content failure comes back as null with a log line
 * instead of an exception. Pack assets need a library to be set first; assets added by hand do
 * not.
 */
#include "platform/render/RenderAssets.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRecipe.h"

#include <exception>
#include <map>
#include <set>

namespace platform {
namespace {

struct Store {
    ContentLibrary* library = nullptr;
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    std::set<std::string, std::less<>> reported;
};

Store& Shared() {
    static Store store;
    return store;
}

// The insert tells whether the GUID is new, so a mesh asked for again and again logs one line
// until Clear empties the set.
void ReportOnce(std::string_view guid, std::string_view what, std::string_view why) {
    if (Shared().reported.emplace(guid).second) {
        LogError("{} {} cannot be used: {}", what, guid, why);
    }
}

template <class T, class Make>
auto Lookup(std::map<std::string, T, std::less<>>& cache, std::string_view guid, std::string_view what, Make make)
    -> T {
    if (guid.empty()) {
        return nullptr;
    }
    if (const auto found = cache.find(guid); found != cache.end()) {
        return found->second;
    }
    Store& store = Shared();
    if (store.library == nullptr || !store.library->GetCatalog().Contains(guid)) {
        ReportOnce(guid, what, "no such asset");
        return nullptr;
    }
    try {
        T made = make(*store.library);
        // A failure leaves the cache as it was: the GUID is tried again at the next call.
        cache.emplace(std::string(guid), made);
        return made;
    } catch (const std::exception& error) {
        ReportOnce(guid, what, error.what());
        return nullptr;
    }
}

}  // namespace

// Only the pointer changes; entries already cached keep answering until Clear.
void RenderAssets::UseLibrary(ContentLibrary* library) { Shared().library = library; }

std::shared_ptr<const Mesh> RenderAssets::GetMesh(std::string_view guid) {
    return Lookup(Shared().meshes, guid, "mesh", [&](ContentLibrary& library) -> std::shared_ptr<const Mesh> {
        return Mesh::FromRecipe(*library.LoadConfig<MeshRecipe>(guid));
    });
}

std::shared_ptr<Material> RenderAssets::GetMaterial(std::string_view guid) {
    return Lookup(Shared().materials, guid, "material",
                  [&](ContentLibrary& library) { return library.LoadConfig<Material>(guid); });
}

void RenderAssets::AddMesh(std::string guid, const MeshRecipe& recipe) {
    // Replaces an entry with the same GUID, while holders of the old mesh keep it alive.
    Shared().meshes[std::move(guid)] = Mesh::FromRecipe(recipe);
}

void RenderAssets::AddMaterial(std::string guid, const Material& material) {
    Shared().materials[std::move(guid)] = std::make_shared<Material>(material);
}

void RenderAssets::Clear() {
    Store& store = Shared();
    store.library = nullptr;
    store.meshes.clear();
    store.materials.clear();
    store.reported.clear();
}

const std::shared_ptr<Material>& RenderAssets::DefaultMaterial() {
    // Lives outside the store, so pointers to it outlast Clear.
    static const std::shared_ptr<Material> white = std::make_shared<Material>();
    return white;
}

}  // namespace platform
