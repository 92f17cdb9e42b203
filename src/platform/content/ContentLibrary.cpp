/*
 * Loads content by GUID, prepares it once and builds it into scenes as often as asked. Scenes and
 * templates go through Prepare, which caches finished units in _prepared and keeps the GUIDs in
 * progress on the _preparing stack, where PrepareTemplate looks for cycles. Configurations have
 * their own cache, _configs, and are single objects made without a scene. Direct requests fail
 * with a ContentError, while template requests made during decoding report into the caller's
 * DecodeContext.
 */
#include "platform/content/ContentLibrary.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentFile.h"
#include "platform/content/DecodeContext.h"
#include "platform/content/SchemaRegistry.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <algorithm>

namespace platform {
namespace {

// Takes a GUID off the stack of files being prepared however preparing ends.
class PreparingScope {
public:
    PreparingScope(std::vector<std::string>& stack, std::string_view guid) : _stack(stack) {
        _stack.emplace_back(guid);
    }
    ~PreparingScope() { _stack.pop_back(); }
    // A copy would pop the stack a second time and remove the GUID of an outer file.
    PreparingScope(const PreparingScope&) = delete;
    PreparingScope& operator=(const PreparingScope&) = delete;

private:
    std::vector<std::string>& _stack;
};

void AddUnique(std::vector<ContentIssue>& issues, const std::vector<ContentIssue>& more) {
    for (const ContentIssue& issue : more) {
        // File, pointer and message must all match. A broken template used by several scenes
        // yields equal issues and is listed once.
        if (std::find(issues.begin(), issues.end(), issue) == issues.end()) {
            issues.push_back(issue);
        }
    }
}

// "Level/Route/PathController": where a built component sits, for messages.
std::string ComponentPath(const Component& component) {
    std::string path;
    for (const GameObject* object = &component.GetGameObject(); object != nullptr; object = object->Parent()) {
        // Goes from the component's own object up to the root, so each name is put in front:
        // "Route/" becomes "Level/Route/".
        path.insert(0, object->Name() + "/");
    }
    return path + SchemaRegistry::Shared().NameOf(typeid(component), typeid(component).name());
}

// Builds the unit inert in a world of its own and runs the checks of every
// component's type; the world and all it built go when this returns.
std::vector<ContentIssue> CheckBuilt(const PreparedUnit& unit, std::string file) {
    World scratch;
    Scene& scene = scratch.CreateScene("content check");
    const Build build = ContentBuilder::BuildUnit(unit, scene, nullptr);
    ContentChecks checks(std::move(file));
    for (const Component* component : build.components) {
        checks.CheckObject(ComponentPath(*component), typeid(*component), dynamic_cast<const void*>(component));
    }
    // Copies the list, since Issues returns a reference into an object that ends here together
    // with the scratch world.
    return checks.Issues();
}

}  // namespace

ContentLibrary::ContentLibrary(std::filesystem::path root) : _catalog(Catalog::Load(root)) {}

ContentLibrary::~ContentLibrary() = default;

Build ContentLibrary::BuildScene(std::string_view guid, Scene& scene) {
    // The temporary shared_ptr lives until the end of the full expression, which keeps the unit
    // alive during the build.
    return ContentBuilder::BuildUnit(*Prepare(guid, AssetKind::Scene), scene, nullptr);
}

Build ContentLibrary::BuildTemplate(std::string_view guid, Scene& scene, GameObject* parent) {
    return ContentBuilder::BuildUnit(*Prepare(guid, AssetKind::Template), scene, parent);
}

Build ContentLibrary::BuildSceneText(std::string_view file, std::string_view text, Scene& scene) {
    ContentPreparer preparer(std::string(file), _catalog, *this);
    // This unit does not enter _prepared, so each call parses and prepares its text again.
    const auto unit = preparer.PrepareScene(ParseContent(file, text));
    return ContentBuilder::BuildUnit(*unit, scene, nullptr);
}

std::string ContentLibrary::FileLabel(const CatalogEntry& entry) const { return entry.file.generic_string(); }

const CatalogEntry& ContentLibrary::Entry(std::string_view guid, AssetKind kind) const {
    const CatalogEntry* entry = _catalog.Find(guid);
    if (entry == nullptr) {
        // No asset file is known at this point, so the problem is placed in the catalog.
        throw ContentError(ContentIssue{"catalog.json", "", "unknown GUID " + Quoted(guid)});
    }
    if (entry->kind != kind) {
        throw ContentError(ContentIssue{FileLabel(*entry), "",
                                        "asset " + Quoted(guid) + " is a " + std::string(AssetKindName(entry->kind)) +
                                            ", not a " + std::string(AssetKindName(kind))});
    }
    return *entry;
}

std::shared_ptr<const PreparedUnit> ContentLibrary::Prepare(std::string_view guid, AssetKind kind) {
    const CatalogEntry& entry = Entry(guid, kind);
    if (const auto found = _prepared.find(entry.guid); found != _prepared.end()) {
        return found->second;
    }
    // Has to be in place before PrepareFile, so that a template which leads back to this GUID
    // finds it on the stack.
    const PreparingScope scope(_preparing, guid);
    auto unit = PrepareFile(entry);
    // Stored only after success: a file that throws leaves no entry and is read again on the next
    // request. The earlier lookup result is not reused, as preparing nested templates may have
    // added entries meanwhile.
    _prepared.emplace(entry.guid, unit);
    return unit;
}

std::shared_ptr<const PreparedUnit> ContentLibrary::PrepareFile(const CatalogEntry& entry) {
    const std::string file = FileLabel(entry);
    const Json json = ReadContent(_catalog.PathOf(entry), file);
    ContentPreparer preparer(file, _catalog, *this);
    return entry.kind == AssetKind::Scene ? preparer.PrepareScene(json) : preparer.PrepareTemplate(json);
}

std::shared_ptr<const PreparedUnit> ContentLibrary::PrepareTemplate(std::string_view guid, DecodeContext& context) {
    const CatalogEntry* entry = _catalog.Find(guid);
    if (entry == nullptr) {
        context.Error("unknown GUID " + Quoted(guid));
        return nullptr;
    }
    if (entry->kind != AssetKind::Template) {
        context.Error("asset " + Quoted(guid) + " is a " + std::string(AssetKindName(entry->kind)) +
                      ", not a template");
        return nullptr;
    }
    // Must come before Prepare, which would not notice a cycle because unfinished units are not in
    // _prepared. If A includes B and B includes A, the stack holds A and B when A is requested
    // again, and the request ends here instead of recursing without end.
    if (std::find(_preparing.begin(), _preparing.end(), guid) != _preparing.end()) {
        context.Error("template " + Quoted(guid) + " includes itself");
        return nullptr;
    }
    try {
        return Prepare(guid, AssetKind::Template);
    } catch (const ContentError& error) {
        // Adds the nested file's problems to those of the file that includes it, so decoding there
        // can go on and find more.
        context.AddIssues(error.Issues());
        return nullptr;
    }
}

const ContentLibrary::LoadedConfig& ContentLibrary::LoadConfigErased(std::string_view guid, std::type_index type,
                                                                     std::string_view typeName) {
    const CatalogEntry& entry = Entry(guid, AssetKind::Config);
    auto found = _configs.find(entry.guid);
    if (found == _configs.end()) {
        found = _configs.emplace(entry.guid, MakeConfig(entry)).first;
    }
    LoadedConfig& config = found->second;
    // Set anew on each call, because one cached object can be requested as different base types.
    // The returned reference shows the latest request, so the caller has to use upcast before
    // asking for the same configuration again.
    config.upcast = config.type->UpcastTo(type);
    if (config.upcast == nullptr) {
        throw ContentError(ContentIssue{FileLabel(entry), "/type",
                                        "type " + Quoted(config.type->Name()) + " is not a " +
                                            DecodeContext::TypeLabel(type, typeName)});
    }
    return config;
}

ContentLibrary::LoadedConfig ContentLibrary::MakeConfig(const CatalogEntry& entry) {
    const std::string file = FileLabel(entry);
    const Json json = ReadContent(_catalog.PathOf(entry), file);
    DecodeContext context(file, _catalog, nullptr);
    const TypeInfo* type = nullptr;
    std::vector<PreparedField> fields;
    if (context.Expect(json.is_object() && json.contains("type"), "a configuration {\"type\": \"Name\", ...}", json)) {
        {
            const auto scope = context.Enter("type");
            type = context.ResolveType(json["type"], TypeInfo::Kind::Plain, typeid(void), "");
            if (type != nullptr && !type->CanCreate()) {
                context.Error("type " + Quoted(type->Name()) + " is abstract and cannot be authored");
            }
        }
        if (type != nullptr) {
            fields = context.DecodeFields(*type, json, {"type"});
        }
    }
    // Nothing is created until decoding has ended without errors, and all issues found are thrown
    // together.
    if (context.HasErrors()) {
        throw ContentError(context.Issues());
    }
    // shared_ptr<void> cannot know how to delete the object, so the deleter goes back to the
    // TypeInfo that made it. It is in place before the fields are applied, so the object is also
    // freed if one of them throws.
    std::shared_ptr<void> object(type->Create(), [type](void* made) { type->Destroy(made); });
    for (const PreparedField& field : fields) {
        // The context is empty because a configuration is built without any objects or components
        // around it.
        field.Apply(object.get(), BuildContext{});
    }
    // The upcast stays null until LoadConfigErased sets it for the type requested.
    return LoadedConfig{std::move(object), type, nullptr};
}

std::vector<ContentIssue> ContentLibrary::ValidateAll() {
    std::vector<ContentIssue> issues;
    for (const CatalogEntry& entry : _catalog.Entries()) {
        // Each entry has its own try block, so a broken file does not keep the later ones from
        // being checked.
        try {
            switch (entry.kind) {
                case AssetKind::Scene:
                case AssetKind::Template:
                    AddUnique(issues, CheckBuilt(*Prepare(entry.guid, entry.kind), FileLabel(entry)));
                    break;
                case AssetKind::Config:
                    // Tested first because the argument of emplace is evaluated even for a GUID
                    // already present, which would read and build the configuration again.
                    if (!_configs.contains(entry.guid)) {
                        _configs.emplace(entry.guid, MakeConfig(entry));
                    }
                    break;
                // The parsed result is dropped; the call is there for the ContentError it throws
                // when the file cannot be read or parsed.
                case AssetKind::Sound: ReadContent(_catalog.PathOf(entry), FileLabel(entry)); break;
            }
        } catch (const ContentError& error) {
            AddUnique(issues, error.Issues());
        } catch (const std::exception& error) {
            // A component that cannot even be made from its content (a faulty constructor).
            AddUnique(issues, {ContentIssue{FileLabel(entry), "", std::string("cannot be built: ") + error.what()}});
        }
    }
    // Runs after all catalog entries. A check appends to the list directly, so only issues that it
    // throws are compared for duplicates here.
    for (const PackCheck check : PackChecks()) {
        try {
            check(*this, issues);
        } catch (const ContentError& error) {
            AddUnique(issues, error.Issues());
        }
    }
    return issues;
}

std::vector<ContentLibrary::PackCheck>& ContentLibrary::PackChecks() {
    // Created on first use, so a check can be registered during static initialisation, whatever
    // order the source files are initialised in.
    static std::vector<PackCheck> checks;
    return checks;
}

void ContentLibrary::RegisterPackCheck(PackCheck check) {
    std::vector<PackCheck>& checks = PackChecks();
    // Registering the same check again changes nothing, so it runs once per ValidateAll.
    if (std::find(checks.begin(), checks.end(), check) == checks.end()) {
        checks.push_back(check);
    }
}

}  // namespace platform
