/*
 * Gathers the problems of a content pack into one list and turns that list into printed lines and
 * an exit code. The library validates its catalogue first; then each sound's text is parsed as a
 * synthesiser recipe, and a parse error is reshaped into the same kind of issue the library gives.
 * Sounds the library has already reported, because they cannot be opened or are not JSON, are
 * skipped in the second pass so that they do not show twice.
 */
#include "app/ValidateCommand.h"

#include "platform/audio/SoundSynth.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>

namespace app {
namespace {

// The synthesiser names a field as "layers[0].kind"; content problems use the
// JSON pointer "/layers/0/kind".
std::string PointerOf(std::string_view path) {
    // '[' and '.' turn into slashes but ']' is dropped, so the "]." in "layers[0].kind" gives one
    // slash and not two.
    std::string pointer = "/";
    for (const char c : path) {
        if (c == '[' || c == '.') {
            pointer += '/';
        } else if (c != ']') {
            pointer += c;
        }
    }
    return pointer;
}

// "<source>: <path>: <reason>" or "<source>: <reason>", as the synthesiser
// words its errors, as one content problem of `file`.
platform::ContentIssue RecipeIssue(const std::string& file, const std::string& message) {
    std::string_view rest(message);
    if (rest.starts_with(file + ": ")) {
        rest.remove_prefix(file.size() + 2);
    }
    const std::size_t colon = rest.find(": ");
    const std::string_view path = rest.substr(0, colon);
    // Text before the first ": " counts as a path only when it has no space. "layers[0].kind: bad
    // value" gives the pointer "/layers/0/kind", while "not valid JSON: ..." stays whole with an
    // empty pointer, which the prefix test in CheckRecipes relies on.
    if (colon != std::string_view::npos && !path.empty() && path.find(' ') == std::string_view::npos) {
        return {file, PointerOf(path), std::string(rest.substr(colon + 2))};
    }
    return {file, "", std::string(rest)};
}

void CheckRecipes(const platform::ContentLibrary& library, std::vector<platform::ContentIssue>& issues) {
    for (const platform::CatalogEntry& entry : library.GetCatalog().Entries()) {
        if (entry.kind != platform::AssetKind::Sound) {
            continue;
        }
        const std::string file = entry.file.generic_string();
        std::ifstream in(library.GetCatalog().PathOf(entry), std::ios::binary);
        if (!in) {
            continue;  // reported by the library already
        }
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        try {
            // The parsed recipe is dropped; what counts is whether parsing throws.
            platform::SoundSynth::ParseRecipe(text, file);
        } catch (const std::exception& error) {
            const platform::ContentIssue issue = RecipeIssue(file, error.what());
            // A file that is not JSON at all was reported by the library.
            if (issue.message.starts_with("not valid JSON")) {
                continue;
            }
            issues.push_back(issue);
        }
    }
}

}  // namespace

std::vector<platform::ContentIssue> FindContentProblems(platform::ContentLibrary& library) {
    std::vector<platform::ContentIssue> issues = library.ValidateAll();
    CheckRecipes(library, issues);
    return issues;
}

int RunValidate(const std::filesystem::path& root, std::ostream& out, std::ostream& errors) {
    std::vector<platform::ContentIssue> issues;
    std::size_t assets = 0;
    try {
        platform::ContentLibrary library(root);
        assets = library.GetCatalog().Entries().size();
        issues = FindContentProblems(library);
    } catch (const platform::ContentError& error) {
        // Only ContentError is turned into issues here; any other exception passes on to the
        // caller.
        issues = error.Issues();  // the catalogue itself is broken
    }
    for (const platform::ContentIssue& issue : issues) {
        errors << issue.Text() << '\n';
    }
    if (!issues.empty()) {
        errors << issues.size() << (issues.size() == 1 ? " problem" : " problems") << " in " << root.string()
               << '\n';
        return 1;
    }
    out << "content OK: " << assets << " assets in " << root.string() << '\n';
    return 0;
}

}  // namespace app
