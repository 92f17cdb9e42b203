#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// What a catalogued asset is, which decides how its file is read.
enum class AssetKind { Scene, Template, Config, Sound };

std::string_view AssetKindName(AssetKind kind);

// One catalogued asset: its GUID, kind and file (relative to the content root).
struct CatalogEntry {
    std::string guid;
    AssetKind kind = AssetKind::Scene;
    std::filesystem::path file;
};

// The content pack's table of assets, read from `catalog.json` at the content
// root. A GUID resolves only through it, and every file it names stays inside
// the root (no absolute paths, no `..`, no symlink that leads out).
class Catalog {
public:
    // Reads and checks root/catalog.json; throws ContentError listing every problem.
    static Catalog Load(const std::filesystem::path& root);

    const std::filesystem::path& Root() const { return _root; }
    // Null for a GUID the catalogue does not list.
    const CatalogEntry* Find(std::string_view guid) const;
    bool Contains(std::string_view guid) const { return Find(guid) != nullptr; }
    // In the order the catalogue lists them.
    const std::vector<CatalogEntry>& Entries() const { return _entries; }
    std::filesystem::path PathOf(const CatalogEntry& entry) const { return _root / entry.file; }
    // The GUID of the scene the game boots into ("firstScene"); empty when the
    // catalogue names none.
    const std::string& FirstScene() const { return _firstScene; }

private:
    std::filesystem::path _root;
    std::vector<CatalogEntry> _entries;
    std::string _firstScene;
    // Looked up by string_view without building a string: a guid is longer
    // than a short string's room, so each lookup would take memory.
    struct GuidHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view guid) const { return std::hash<std::string_view>{}(guid); }
    };
    std::unordered_map<std::string, std::size_t, GuidHash, std::equal_to<>> _byGuid;
};

}  // namespace platform
