#include "platform/content/Catalog.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentFile.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace platform {
namespace {

constexpr std::string_view CatalogFile = "catalog.json";

std::optional<AssetKind> KindFromName(std::string_view name) {
    for (const AssetKind kind : {AssetKind::Scene, AssetKind::Template, AssetKind::Config, AssetKind::Sound}) {
        if (AssetKindName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    const auto relative = path.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

// Why `file` may not be used as a content path, or empty when it may.
std::string PathProblem(const std::filesystem::path& root, const std::string& file) {
    const std::filesystem::path path(file);
    if (file.empty()) {
        return "expected a file path, got \"\"";
    }
    const std::string leaves = "path \"" + file + "\" leaves the content root";
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return leaves;
    }
    for (const auto& part : path) {
        if (part == "..") {
            return leaves;
        }
    }
    // Symlinks are followed: a link inside the root that points out is refused too.
    std::error_code error;
    const auto canonicalRoot = std::filesystem::weakly_canonical(root, error);
    const auto canonicalFile = std::filesystem::weakly_canonical(root / path, error);
    if (error || !IsInside(canonicalFile, canonicalRoot)) {
        return leaves;
    }
    return {};
}

class CatalogReader {
public:
    explicit CatalogReader(const std::filesystem::path& root) : _root(root) {}

    std::vector<CatalogEntry> Read(const Json& json) {
        if (!json.is_object() || !json.contains("assets") || !json["assets"].is_object()) {
            Fail("", "expected { \"assets\": { \"<guid>\": { \"kind\", \"file\" } } }");
            return {};
        }
        for (const auto& [key, value] : json.items()) {
            if (key != "assets" && key != "firstScene") {
                Fail(std::string("/").append(JsonPointerToken(key)), "unknown field \"" + key + "\" of the catalogue");
            }
        }
        std::vector<CatalogEntry> entries;
        for (const auto& [guid, entry] : json["assets"].items()) {
            if (auto read = ReadEntry(guid, entry, std::string("/assets/").append(JsonPointerToken(guid)))) {
                entries.push_back(std::move(*read));
            }
        }
        return entries;
    }

    // The scene the game starts with: a GUID the catalogue lists as a scene.
    std::string ReadFirstScene(const Json& json, const std::vector<CatalogEntry>& entries) {
        if (!json.is_object() || !json.contains("firstScene")) {
            return {};
        }
        const Json& value = json["firstScene"];
        if (!value.is_string()) {
            Fail("/firstScene", "expected the GUID of a scene, got " + JsonSnippet(value));
            return {};
        }
        const std::string guid = value.get<std::string>();
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const CatalogEntry& listed) { return listed.guid == guid; });
        if (entry == entries.end() || entry->kind != AssetKind::Scene) {
            Fail("/firstScene", "\"" + guid + "\" is not a scene of the catalogue");
            return {};
        }
        return guid;
    }

    std::vector<ContentIssue>& Issues() { return _issues; }

private:
    std::optional<CatalogEntry> ReadEntry(const std::string& guid, const Json& entry, const std::string& pointer) {
        if (!entry.is_object()) {
            Fail(pointer, "expected an object, got " + JsonSnippet(entry));
            return std::nullopt;
        }
        for (const auto& [key, value] : entry.items()) {
            if (key != "kind" && key != "file") {
                Fail(pointer + "/" + JsonPointerToken(key), "unknown field \"" + key + "\" of a catalogue entry");
            }
        }
        const auto kind = ReadKind(entry, pointer + "/kind");
        const auto file = ReadFile(entry, pointer + "/file");
        if (!kind || !file) {
            return std::nullopt;
        }
        return CatalogEntry{guid, *kind, std::filesystem::path(*file).lexically_normal()};
    }

    std::optional<AssetKind> ReadKind(const Json& entry, const std::string& pointer) {
        const Json* kind = entry.contains("kind") ? &entry["kind"] : nullptr;
        if (kind == nullptr || !kind->is_string()) {
            Fail(pointer, "expected one of scene, template, config, sound, got " +
                              (kind != nullptr ? JsonSnippet(*kind) : std::string("nothing")));
            return std::nullopt;
        }
        const auto found = KindFromName(kind->get<std::string>());
        if (!found) {
            Fail(pointer, "unknown asset kind " + JsonSnippet(*kind) + ", expected one of scene, template, config, sound");
        }
        return found;
    }

    std::optional<std::string> ReadFile(const Json& entry, const std::string& pointer) {
        const Json* file = entry.contains("file") ? &entry["file"] : nullptr;
        if (file == nullptr || !file->is_string()) {
            Fail(pointer, "expected a file path, got " + (file != nullptr ? JsonSnippet(*file) : std::string("nothing")));
            return std::nullopt;
        }
        const std::string text = file->get<std::string>();
        if (const std::string problem = PathProblem(_root, text); !problem.empty()) {
            Fail(pointer, problem);
            return std::nullopt;
        }
        return text;
    }

    void Fail(std::string pointer, std::string message) {
        _issues.push_back({std::string(CatalogFile), std::move(pointer), std::move(message)});
    }

    const std::filesystem::path& _root;
    std::vector<ContentIssue> _issues;
};

}  // namespace

std::string_view AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Scene: return "scene";
        case AssetKind::Template: return "template";
        case AssetKind::Config: return "config";
        case AssetKind::Sound: return "sound";
    }
    return "unknown";
}

Catalog Catalog::Load(const std::filesystem::path& root) {
    const Json json = ReadContent(root / CatalogFile, CatalogFile);
    CatalogReader reader(root);
    Catalog catalog;
    catalog._root = root;
    catalog._entries = reader.Read(json);
    catalog._firstScene = reader.ReadFirstScene(json, catalog._entries);
    if (!reader.Issues().empty()) {
        throw ContentError(std::move(reader.Issues()));
    }
    for (std::size_t i = 0; i < catalog._entries.size(); ++i) {
        catalog._byGuid.emplace(catalog._entries[i].guid, i);
    }
    return catalog;
}

const CatalogEntry* Catalog::Find(std::string_view guid) const {
    const auto found = _byGuid.find(std::string(guid));
    return found != _byGuid.end() ? &_entries[found->second] : nullptr;
}

}  // namespace platform
