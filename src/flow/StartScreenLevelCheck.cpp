/*
 * Cross-checks the start screens of a content pack against its level tables. One walk over the
 * catalog gathers both, and the comparison waits until the walk ends, because a table may be
 * listed after the screen that needs it. Findings are appended to the caller's list.
 */
#include "flow/StartScreenLevelCheck.h"

#include "flow/GameManager.h"
#include "flow/LoadingConfig.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentFile.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentLibrary.h"

#include <fmt/format.h>

#include <string>

namespace Implementations::Game {
namespace {

// One authored level count and where it stands; `pointer` leads to the `_levelCount` value itself,
// so an issue marks the number to change.
struct StartScreen {
    std::string file;
    std::string pointer;
    long long levelCount;
};

// Collects every authored FirstScreen component with an integer level count.
// Files have passed the reader's depth limit, so the walk stays shallow.
void FindStartScreens(const platform::Json& json, const std::string& file, const std::string& pointer,
                      std::vector<StartScreen>& found) {
    if (json.is_object()) {
        const auto type = json.find("type");
        const auto count = json.find("_levelCount");
        // A count written as 5.0 or as text is not an integer, so such a component is passed over
        // here.
        if (type != json.end() && *type == "FirstScreen" && count != json.end() && count->is_number_integer()) {
            found.push_back({file, pointer + "/_levelCount", count->get<long long>()});
        }
        // The walk also enters a component that has just matched, so nested ones are found. Each
        // step extends the pointer: a FirstScreen at index 2 of an array under "items" is recorded
        // as "/items/2/_levelCount".
        for (const auto& [key, value] : json.items()) {
            FindStartScreens(value, file, pointer + "/" + platform::JsonPointerToken(key), found);
        }
    } else if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i) {
            FindStartScreens(json[i], file, pointer + "/" + std::to_string(i), found);
        }
    }
}

}  // namespace

void CheckStartScreenLevelCount(platform::ContentLibrary& library, std::vector<platform::ContentIssue>& issues) {
    std::vector<StartScreen> screens;
    std::vector<std::pair<std::string, std::shared_ptr<LoadingConfig>>> tables;
    const platform::Catalog& catalog = library.GetCatalog();
    for (const platform::CatalogEntry& entry : catalog.Entries()) {
        const std::string file = entry.file.generic_string();
        platform::Json json;
        try {
            json = platform::ReadContent(catalog.PathOf(entry), file);
        } catch (const platform::ContentError&) {
            continue;  // reported with the file's own problems
        }
        if (entry.kind == platform::AssetKind::Config) {
            // The object test has to come first, since value() throws on other kinds of JSON.
            if (json.is_object() && json.value("type", "") == "LoadingConfig") {
                tables.emplace_back(file, library.LoadConfig<LoadingConfig>(entry.guid));
            }
        } else if (entry.kind == platform::AssetKind::Scene || entry.kind == platform::AssetKind::Template) {
            FindStartScreens(json, file, "", screens);
        }
    }
    // Each screen is held against each table separately; a pack without tables yields no issues.
    for (const StartScreen& screen : screens) {
        for (const auto& [tableFile, table] : tables) {
            // A count of zero or less runs no iterations and so reports nothing.
            for (long long level = 1; level <= screen.levelCount; ++level) {
                if (table->GetLevel(GameManager::LevelName(static_cast<int>(level))) == nullptr) {
                    issues.push_back({screen.file, screen.pointer,
                                      fmt::format("the start screen offers {} levels but the level table {} has "
                                                  "no \"{}\"",
                                                  screen.levelCount, tableFile,
                                                  GameManager::LevelName(static_cast<int>(level)))});
                    // One issue per screen and table is enough: with a count of 5 and a table that
                    // lacks levels 3 and 5, level 3 alone is reported.
                    break;
                }
            }
        }
    }
}

}  // namespace Implementations::Game
