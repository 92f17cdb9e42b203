#pragma once

#include "platform/content/ContentJson.h"
#include "platform/content/DecodeContext.h"
#include "platform/content/PreparedContent.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Catalog;

// Where a file's template instances get their prepared templates from.
class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    // The prepared template, or null after adding to `context` why it cannot be had
    // (unknown GUID, not a template, a template that includes itself, its own errors).
    virtual std::shared_ptr<const PreparedUnit> PrepareTemplate(std::string_view guid, DecodeContext& context) = 0;
};

// Turns one scene or template file into its prepared form, checking all of it.
// Two passes: the first lays out objects, components, ids and template
// instances; the second decodes field values, once every id a reference may
// name is known.
class ContentPreparer {
public:
    ContentPreparer(std::string file, const Catalog& catalog, TemplateSource& templates);

    // Both throw ContentError listing every problem in the file (and in the templates it uses).
    std::shared_ptr<const PreparedUnit> PrepareScene(const Json& json);
    std::shared_ptr<const PreparedUnit> PrepareTemplate(const Json& json);

private:
    struct PendingFields {
        std::size_t node;
        std::size_t component;  // index in the object's component list
        const Json* json;
        std::string pointer;
    };
    struct PendingOverride {
        std::size_t node;
        const Json* json;
        std::string pointer;
    };

    void WalkNode(const Json& json, std::size_t parent);
    void WalkObject(const Json& json, std::size_t parent);
    void WalkComponents(const Json& json, PreparedObject& object);
    void WalkChildren(const Json& json, std::size_t slot);
    void WalkInstance(const Json& json, std::size_t parent);
    void AddInstanceIds(const std::string& id, const PreparedInstance& instance);
    void RegisterId(const Json& json, IdTarget target);
    bool ReadObjectProperties(const Json& json, PreparedObject& object);
    void ReadInstanceProperties(const Json& json, PreparedInstance& instance);

    void DecodePending();
    void DecodeOverride(const Json& json, PreparedInstance& instance);
    std::optional<ComponentSlot> OverriddenComponent(const Json& json, const ReferenceTable& inner);
    std::shared_ptr<const PreparedUnit> Finish();

    std::shared_ptr<PreparedUnit> _unit;
    DecodeContext _context;
    TemplateSource& _templates;
    std::vector<PendingFields> _pendingFields;
    std::vector<PendingOverride> _pendingOverrides;
};

}  // namespace platform
