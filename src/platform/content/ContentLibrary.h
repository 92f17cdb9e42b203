#pragma once

#include "platform/content/Catalog.h"
#include "platform/content/ContentBuilder.h"
#include "platform/content/ContentIssue.h"
#include "platform/content/ContentPreparer.h"
#include "platform/content/PreparedContent.h"
#include "platform/core/TypeName.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class GameObject;
class Scene;
class TypeInfo;

// The content pack under one root folder: its catalogue, and scenes, templates
// and configuration assets by GUID. Each file is parsed and checked once and
// kept in prepared form; builds make objects from that form. A file with
// problems throws ContentError naming every one, and nothing of it is built.
class ContentLibrary : private TemplateSource {
public:
    // Reads the catalogue; throws ContentError when it is missing or wrong.
    explicit ContentLibrary(std::filesystem::path root);
    ~ContentLibrary() override;
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    const Catalog& GetCatalog() const { return _catalog; }

    // Builds a scene's objects as roots of `scene`, inert (not spawned).
    Build BuildScene(std::string_view guid, Scene& scene);
    // Builds one instance of a template under `parent` (null: a root of `scene`), inert.
    Build BuildTemplate(std::string_view guid, Scene& scene, GameObject* parent = nullptr);
    // Builds scene JSON that is not in the catalogue (tools, tests); `file`
    // names it in messages. Its templates and assets resolve through the catalogue.
    Build BuildSceneText(std::string_view file, std::string_view text, Scene& scene);

    // The configuration asset, made once and shared by every caller; its type
    // must be T or derive from it.
    template <class T>
    std::shared_ptr<T> LoadConfig(std::string_view guid) {
        const LoadedConfig& config = LoadConfigErased(guid, typeid(T), TypeName<T>());
        return std::shared_ptr<T>(config.object, static_cast<T*>(config.upcast(config.object.get())));
    }

    // Loads every catalogued file and returns every problem found (empty when
    // all is well), then runs the pack checks the game registered.
    std::vector<ContentIssue> ValidateAll();

    // A check across files that no single file's schema can make (a screen
    // that names more levels than the level table holds). It adds what it
    // finds to `issues`; a ContentError it throws is reported as its issues.
    using PackCheck = void (*)(ContentLibrary& library, std::vector<ContentIssue>& issues);
    // Registers a check for every ValidateAll; registering one twice changes nothing.
    static void RegisterPackCheck(PackCheck check);

private:
    static std::vector<PackCheck>& PackChecks();
    struct LoadedConfig {
        std::shared_ptr<void> object;  // the complete object
        const TypeInfo* type = nullptr;
        void* (*upcast)(void*) = nullptr;
    };

    std::shared_ptr<const PreparedUnit> PrepareTemplate(std::string_view guid, DecodeContext& context) override;
    std::shared_ptr<const PreparedUnit> Prepare(std::string_view guid, AssetKind kind);
    std::shared_ptr<const PreparedUnit> PrepareFile(const CatalogEntry& entry);
    const CatalogEntry& Entry(std::string_view guid, AssetKind kind) const;
    const LoadedConfig& LoadConfigErased(std::string_view guid, std::type_index type, std::string_view typeName);
    LoadedConfig MakeConfig(const CatalogEntry& entry);
    std::string FileLabel(const CatalogEntry& entry) const;

    Catalog _catalog;
    std::unordered_map<std::string, std::shared_ptr<const PreparedUnit>> _prepared;
    std::unordered_map<std::string, LoadedConfig> _configs;
    std::vector<std::string> _preparing;  // GUIDs being prepared, outermost first
};

}  // namespace platform
