#pragma once

#include "platform/content/ContentIssue.h"
#include "platform/content/ContentJson.h"
#include "platform/content/PreparedContent.h"
#include "platform/content/TypeInfo.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

class Catalog;

// Where decoding is in one content file and what it found wrong there. Field
// codecs report problems through Error (at the current JSON pointer) and go
// on, so one pass finds every problem in a file.
class DecodeContext {
public:
    // `references` is null where no scene objects can be referred to (configuration assets).
    DecodeContext(std::string file, const Catalog& catalog, const ReferenceTable* references);

    // Moves the pointer one step down for as long as it lives.
    class Scope {
    public:
        Scope(DecodeContext& context, std::string_view token);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DecodeContext& _context;
        std::size_t _length;
    };
    [[nodiscard]] Scope Enter(std::string_view key) { return Scope(*this, JsonPointerToken(key)); }
    [[nodiscard]] Scope Enter(std::size_t index) { return Scope(*this, std::to_string(index)); }
    const std::string& Pointer() const { return _pointer; }
    // Deeper nesting than this is refused rather than followed, so no file can exhaust the stack.
    static constexpr std::size_t MaxDepth = 256;
    // False (after reporting it) when decoding has gone deeper than MaxDepth.
    bool CheckDepth();
    void SetPointer(std::string pointer) { _pointer = std::move(pointer); }
    const std::string& File() const { return _file; }

    void Error(std::string message);
    // Reports "expected <what>, got <value>" and returns false unless `ok`.
    bool Expect(bool ok, std::string_view what, const Json& value);
    void AddIssues(const std::vector<ContentIssue>& issues);
    const std::vector<ContentIssue>& Issues() const { return _issues; }
    bool HasErrors() const { return !_issues.empty(); }

    const Catalog& GetCatalog() const { return _catalog; }
    // The registered name of a type, for messages.
    static std::string TypeLabel(std::type_index type, std::string_view fallback);

    // The slot of the object a `{"ref": "id"}` names, or nothing after reporting why not.
    std::optional<std::size_t> ResolveObject(const Json& reference);
    // The slot of the component of `type` that a reference names: a component
    // id, or an object id (with "component" naming the type when it has several).
    std::optional<std::size_t> ResolveComponent(const Json& reference, std::type_index type, std::string_view label);
    // The component slot and method an authored call names.
    struct MethodTarget {
        std::size_t component = 0;
        const MethodInfo* method = nullptr;
    };
    std::optional<MethodTarget> ResolveMethod(const Json& reference, std::string_view method);
    // The registered type a "type" name gives, when it is of the wanted kind and
    // derives from `base` (any type for `void`); else null after reporting why not.
    const TypeInfo* ResolveType(const Json& name, TypeInfo::Kind kind, std::type_index base, std::string_view baseLabel);

    // Decodes every key of `object` except `reserved` as a field of `type`.
    std::vector<PreparedField> DecodeFields(const TypeInfo& type, const Json& object,
                                            std::initializer_list<std::string_view> reserved);

private:
    struct Reference {
        std::string id;
        std::optional<std::string> component;
    };
    std::optional<Reference> ReadReference(const Json& reference);
    const IdTarget* Lookup(const Reference& reference);
    std::vector<ComponentSlot> Candidates(const Reference& reference, const IdTarget& target);

    std::string _file;
    std::string _pointer;
    std::size_t _depth = 0;
    std::vector<ContentIssue> _issues;
    const Catalog& _catalog;
    const ReferenceTable* _references;
};

}  // namespace platform
