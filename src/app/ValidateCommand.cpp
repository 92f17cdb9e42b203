#include "app/ValidateCommand.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"

#include <ostream>
#include <vector>

namespace app {

int RunValidate(const std::filesystem::path& root, std::ostream& out, std::ostream& errors) {
    std::vector<platform::ContentIssue> issues;
    std::size_t assets = 0;
    try {
        platform::ContentLibrary library(root);
        assets = library.GetCatalog().Entries().size();
        issues = library.ValidateAll();
    } catch (const platform::ContentError& error) {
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
