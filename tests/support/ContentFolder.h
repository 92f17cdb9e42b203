#pragma once

#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace testing_support {

// A throwaway content root: files written by the test, and a catalog.json
// listing the assets added with Add. Removed with everything in it.
class ContentFolder {
public:
    const std::filesystem::path& Root() const { return _folder.Path(); }

    void Write(const std::string& file, const std::string& text) const {
        const auto path = Root() / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Writes `text` as `file` and catalogues it under `guid`.
    ContentFolder& Add(const std::string& guid, const std::string& kind, const std::string& file,
                       const std::string& text) {
        Write(file, text);
        return List(guid, kind, file);
    }

    // Catalogues an entry without writing its file.
    ContentFolder& List(const std::string& guid, const std::string& kind, const std::string& file) {
        _entries[guid] = "{\"kind\": \"" + kind + "\", \"file\": \"" + file + "\"}";
        WriteCatalog();
        return *this;
    }

private:
    void WriteCatalog() const {
        std::string text = "{\"assets\": {";
        bool first = true;
        for (const auto& [guid, entry] : _entries) {
            text += (first ? "" : ", ") + ("\"" + guid + "\": ") + entry;
            first = false;
        }
        Write("catalog.json", text + "}}");
    }

    TempFolder _folder;
    std::map<std::string, std::string> _entries;
};

}  // namespace testing_support
