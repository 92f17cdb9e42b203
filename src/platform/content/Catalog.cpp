/*
 * Loads catalog.json into a list of entries with an index by GUID. The file is parsed, then its
 * text is scanned again for repeated GUIDs, which end the load on their own. After that a reader
 * object checks the entries and the first scene and gathers issues instead of stopping at the
 * first, so they are thrown together. The index is built only when there are no issues.
 */
#include "platform/content/Catalog.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>

namespace platform {
namespace {

constexpr std::string_view CatalogFile = "catalog.json";

// Compares with the names from AssetKindName, so the spellings live in one place. The list in the
// loop is separate: a new kind must be added here too, or its name is not recognised.
std::optional<AssetKind> KindFromName(std::string_view name) {
    for (const AssetKind kind : {AssetKind::Scene, AssetKind::Template, AssetKind::Config, AssetKind::Sound}) {
        if (AssetKindName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

// Works on the text of the paths alone, so both must already be canonical. With root /c, /c/a/b
// becomes a/b and passes, while /d/x becomes ../d/x and is refused. An empty result means that no
// relative path exists.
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
    // The two root tests catch Windows forms such as "C:x" and "\x", which do not count as
    // absolute there but would still replace part of the root when joined to it.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return leaves;
    }
    // Any ".." part is refused, even one that would stay inside the root, as in "a/../b".
    for (const auto& part : path) {
        if (part == "..") {
            return leaves;
        }
    }
    // Symlinks are followed: a link inside the root that points out is refused too.
    std::error_code error;
    const auto canonicalRoot = std::filesystem::weakly_canonical(root, error);
    // The weak form accepts a path whose last parts do not exist, so a missing file is not
    // reported by this function.
    const auto canonicalFile = std::filesystem::weakly_canonical(root / path, error);
    if (error || !IsInside(canonicalFile, canonicalRoot)) {
        return leaves;
    }
    return {};
}

// The parsed catalogue keeps only the last of two entries under one GUID, so
// the text is read a second time, event by event, to find every listing of a
// GUID with the file it names.
class GuidListings final : public nlohmann::json_sax<Json> {
public:
    struct Listing {
        std::string guid;
        std::string file;  // empty when the entry names none
    };

    const std::vector<Listing>& Listings() const { return _listings; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool string(string_t& value) override {
        // The listing being filled is the last one, because the entry's GUID was seen as a key
        // just before its object opened. A "file" nested deeper in the entry has more levels above
        // it and is ignored.
        if (InEntry() && _levels.back().key == "file") {
            _listings.back().file = value;
        }
        return true;
    }
    bool start_object(std::size_t) override {
        // There is one level for each open object or array, and the flag tells them apart. Closing
        // one removes its level, so the parent's current key is on top again.
        _levels.push_back({true, {}});
        return true;
    }
    bool key(string_t& name) override {
        _levels.back().key = name;
        // The listing is added at the key, before its value is seen, so an entry without a file
        // still counts as a listing.
        if (InAssets()) {
            _listings.push_back({name, {}});
        }
        return true;
    }
    bool end_object() override {
        _levels.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        _levels.push_back({false, {}});
        return true;
    }
    bool end_array() override {
        _levels.pop_back();
        return true;
    }
    // Returning false ends the scan and makes sax_parse return false.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Level {
        bool object;
        std::string key;
    };

    // Directly inside the "assets" object of the catalogue.
    bool InAssets() const {
        // Two levels are open here: the catalogue object, whose current key is "assets", and the
        // object under that key.
        return _levels.size() == 2 && _levels[0].object && _levels[0].key == "assets" && _levels[1].object;
    }
    // Directly inside one entry of "assets".
    bool InEntry() const {
        return _levels.size() == 3 && _levels[0].key == "assets" && _levels[1].object && _levels[2].object;
    }

    std::vector<Level> _levels;
    std::vector<Listing> _listings;
};

// One issue per GUID listed more than once, naming every one of its entries.
std::vector<ContentIssue> DuplicateGuids(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    GuidListings listings;
    if (!Json::sax_parse(text, &listings)) {
        return {};  // the ordinary parse has reported it already
    }
    std::map<std::string, std::vector<std::string>> filesByGuid;
    // The map sorts by GUID, so this list remembers the order of first appearance for the issues.
    std::vector<std::string> order;
    for (const GuidListings::Listing& listing : listings.Listings()) {
        auto& files = filesByGuid[listing.guid];
        // Each listing adds a string, even one without a file, so an empty list means that the
        // GUID is new.
        if (files.empty()) {
            order.push_back(listing.guid);
        }
        files.push_back(listing.file.empty() ? "no file" : "\"" + listing.file + "\"");
    }
    std::vector<ContentIssue> issues;
    for (const std::string& guid : order) {
        const std::vector<std::string>& files = filesByGuid[guid];
        if (files.size() < 2) {
            continue;
        }
        std::string entries;
        for (std::size_t i = 0; i < files.size(); ++i) {
            // Two files read as "a" and "b", three as "a", "b" and "c".
            entries += (i == 0 ? "" : (i + 1 == files.size() ? " and " : ", ")) + files[i];
        }
        issues.push_back({std::string(CatalogFile), std::string("/assets/").append(JsonPointerToken(guid)),
                          "the GUID is listed " + std::to_string(files.size()) + " times, for " + entries});
    }
    return issues;
}

// Records problems and carries on, so one load can report several of them. It keeps a reference to
// the root path, which must outlive the reader.
class CatalogReader {
public:
    explicit CatalogReader(const std::filesystem::path& root) : _root(root) {}

    std::vector<CatalogEntry> Read(const Json& json) {
        // Without an "assets" object there is nothing further to check, so this one issue is
        // enough. The later read of "assets" relies on this test, since indexing a const Json with
        // a missing key is undefined.
        if (!json.is_object() || !json.contains("assets") || !json["assets"].is_object()) {
            Fail("", "expected { \"assets\": { \"<guid>\": { \"kind\", \"file\" } } }");
            return {};
        }
        for (const auto& [key, value] : json.items()) {
            // An unknown field is reported, but the entries are still read.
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
        // A missing "firstScene" is allowed and gives an empty string. A catalogue that is not an
        // object has already been reported by Read.
        if (!json.is_object() || !json.contains("firstScene")) {
            return {};
        }
        const Json& value = json["firstScene"];
        if (!value.is_string()) {
            Fail("/firstScene", "expected the GUID of a scene, got " + JsonSnippet(value));
            return {};
        }
        const std::string guid = value.get<std::string>();
        // Searches the entries that were read successfully, so a scene whose own entry has a bad
        // kind or file is reported here as well.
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
        // Both fields are read before either result is tested, so an entry with two bad fields
        // yields two issues.
        const auto kind = ReadKind(entry, pointer + "/kind");
        const auto file = ReadFile(entry, pointer + "/file");
        if (!kind || !file) {
            return std::nullopt;
        }
        // Normalising turns "a/./b.json" into "a/b.json".
        return CatalogEntry{guid, *kind, std::filesystem::path(*file).lexically_normal()};
    }

    std::optional<AssetKind> ReadKind(const Json& entry, const std::string& pointer) {
        // A null pointer stands for a missing field, which lets the message tell "nothing" from a
        // value of the wrong type.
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
        // The text is returned as written once it passes; ReadEntry does the normalising.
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
    // Reached only by a value that matches none of the enumerators.
    return "unknown";
}

Catalog Catalog::Load(const std::filesystem::path& root) {
    const Json json = ReadContent(root / CatalogFile, CatalogFile);
    // This needs the text, because the parsed catalogue has already lost the earlier entries of a
    // repeated GUID. It comes before the other checks, which would otherwise judge only the
    // surviving entry.
    if (std::vector<ContentIssue> duplicates = DuplicateGuids(root / CatalogFile); !duplicates.empty()) {
        throw ContentError(std::move(duplicates));
    }
    CatalogReader reader(root);
    Catalog catalog;
    catalog._root = root;
    catalog._entries = reader.Read(json);
    // Must follow Read, since the first scene is looked up among the entries.
    catalog._firstScene = reader.ReadFirstScene(json, catalog._entries);
    if (!reader.Issues().empty()) {
        throw ContentError(std::move(reader.Issues()));
    }
    for (std::size_t i = 0; i < catalog._entries.size(); ++i) {
        // The index holds positions instead of pointers, so it still fits when the catalogue is
        // copied or moved.
        catalog._byGuid.emplace(catalog._entries[i].guid, i);
    }
    return catalog;
}

const CatalogEntry* Catalog::Find(std::string_view guid) const {
    const auto found = _byGuid.find(guid);
    // The pointer leads into the catalogue's own list, so it must not be used after the catalogue
    // is gone.
    return found != _byGuid.end() ? &_entries[found->second] : nullptr;
}

}  // namespace platform
