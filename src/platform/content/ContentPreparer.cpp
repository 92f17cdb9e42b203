/*
 * Builds a PreparedUnit from parsed JSON in one walk over the node tree, followed by a drain of
 * two queues. The walk hands out object and component slots from running counters, files ids under
 * those slots, and queues component fields and overrides with the place they came from. Finish
 * decodes the queues, so a reference may name an id that stands later in the file. Problems
 * collect in the shared DecodeContext while the walk goes on, and Finish throws them together. The
 * unit and the queues are not reset, so one preparer serves one file.
 */
#include "platform/content/ContentPreparer.h"

#include "platform/content/ContentError.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/SchemaRegistry.h"

#include <algorithm>
#include <initializer_list>

namespace platform {
namespace {

// Parent value of a node at the top of the file; such a node's slot is also listed in the unit's
// roots.
constexpr std::size_t NoParent = PreparedObject::NoParent;

// CheckKeys reports a key that is absent here even if other code reads it, so a new object
// property has to be added to this list as well as to its reader.
const std::initializer_list<std::string_view> ObjectKeys = {"id",       "name",     "tag",   "layer",      "active",
                                                             "position", "rotation", "scale", "components", "children"};
// Tag, layer, components and children are not accepted on an instance: they are reported as
// unknown fields.
const std::initializer_list<std::string_view> InstanceKeys = {"template", "id",       "name",  "position",
                                                               "rotation", "scale",    "active", "overrides"};
const std::initializer_list<std::string_view> OverrideKeys = {"target", "component", "field", "value"};

// The result points into `json`. A key holding JSON null counts as present and gives a pointer, so
// null here means only that the key is absent.
const Json* Member(const Json& json, const std::string& key) {
    const auto found = json.find(key);
    return found != json.end() ? &*found : nullptr;
}

// Reports every key of `json` outside `allowed` as an unknown field of `what`.
void CheckKeys(const Json& json, std::initializer_list<std::string_view> allowed, std::string_view what,
               DecodeContext& context) {
    for (const auto& item : json.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
            // Entering the key first makes the issue point at the unknown key itself, not at the
            // object around it.
            const auto scope = context.Enter(item.key());
            context.Error("unknown field " + Quoted(item.key()) + " of " + std::string(what));
        }
    }
}

// Decodes json[key] into `target` when present; false after reporting a problem.
template <class X>
bool ReadOptional(const Json& json, const std::string& key, X& target, DecodeContext& context) {
    const Json* value = Member(json, key);
    if (value == nullptr) {
        return true;
    }
    const auto scope = context.Enter(key);
    auto recipe = Codec<X>::Decode(*value, context);
    if (recipe == nullptr) {
        return false;
    }
    // The target is written only after a successful decode, so an absent key or a bad value leaves
    // the default the caller put there.
    recipe->Assign(target, {});
    return true;
}

// Keeps "not written" apart from "written with the default value": the optional is set only when
// the key is present and decodes.
template <class X>
void ReadOptional(const Json& json, const std::string& key, std::optional<X>& target, DecodeContext& context) {
    if (json.contains(key)) {
        X value{};
        if (ReadOptional(json, key, value, context)) {
            target = std::move(value);
        }
    }
}

}  // namespace

// `_unit` must stay declared before `_context` in the class, because the context is given the
// address of the unit's reference table. The table is empty at this point and fills during the
// walk.
ContentPreparer::ContentPreparer(std::string file, const Catalog& catalog, TemplateSource& templates)
    : _unit(std::make_shared<PreparedUnit>()),
      _context(file, catalog, &_unit->references),
      _templates(templates) {
    // Moved last, since the context's initializer above still needs the name.
    _unit->file = std::move(file);
}

// An empty "objects" array is valid and gives a unit without nodes. Each array element becomes a
// root.
std::shared_ptr<const PreparedUnit> ContentPreparer::PrepareScene(const Json& json) {
    const Json* objects = json.is_object() ? Member(json, "objects") : nullptr;
    if (_context.Expect(objects != nullptr, "a scene { \"objects\": [...] }", json)) {
        CheckKeys(json, {"objects"}, "a scene", _context);
        const auto scope = _context.Enter("objects");
        if (_context.Expect(objects->is_array(), "an array of objects", *objects)) {
            for (std::size_t i = 0; i < objects->size(); ++i) {
                const auto item = _context.Enter(i);
                WalkNode((*objects)[i], NoParent);
            }
        }
    }
    // Called even when the shape was wrong, because this is what turns the recorded issue into an
    // exception.
    return Finish();
}

// The root is walked first and so takes object slot 0, also when it is itself an instance, whose
// objects start at the current count of zero. Overrides without a "target" rely on this.
std::shared_ptr<const PreparedUnit> ContentPreparer::PrepareTemplate(const Json& json) {
    const Json* root = json.is_object() ? Member(json, "root") : nullptr;
    if (_context.Expect(root != nullptr, "a template { \"root\": {...} }", json)) {
        CheckKeys(json, {"root"}, "a template", _context);
        const auto scope = _context.Enter("root");
        WalkNode(*root, NoParent);
    }
    return Finish();
}

void ContentPreparer::WalkNode(const Json& json, std::size_t parent) {
    // The depth test bounds the recursion through WalkChildren. Each generation of children costs
    // two levels, one for "children" and one for the index: a top object of a scene is at depth 2,
    // its child at 4. A node refused here is dropped with everything below it.
    if (!_context.CheckDepth() || !_context.Expect(json.is_object(), "an object", json)) {
        return;
    }
    if (json.contains("template")) {
        WalkInstance(json, parent);
    } else {
        WalkObject(json, parent);
    }
}

// The order of steps matters: the slot and its component row come first, because ids and
// components are filed under them, and children come last, because they need the parent's slot.
void ContentPreparer::WalkObject(const Json& json, std::size_t parent) {
    CheckKeys(json, ObjectKeys, "an object", _context);
    PreparedObject object;
    object.slot = _unit->objectCount++;
    object.parent = parent;
    // Adds the row for the slot just taken, so that objectComponents[slot] is this object's list.
    // WalkInstance keeps the same match by adding one row per template object.
    _unit->references.objectComponents.emplace_back();
    if (parent == NoParent) {
        _unit->roots.push_back(object.slot);
    }
    RegisterId(json, {object.slot, std::nullopt});
    ReadObjectProperties(json, object);
    WalkComponents(json, object);
    const std::size_t slot = object.slot;
    // Stored before the children are walked, so that parents precede children in `nodes` and the
    // node index queued by WalkComponents is the one this object gets.
    _unit->nodes.emplace_back(std::move(object));
    WalkChildren(json, slot);
}

bool ContentPreparer::ReadObjectProperties(const Json& json, PreparedObject& object) {
    std::string id;
    ReadOptional(json, "id", id, _context);
    // The id doubles as the default name: {"id": "door"} is named "door", and adding "name":
    // "Gate" makes it "Gate". An empty or absent id gives "GameObject".
    object.name = id.empty() ? "GameObject" : id;
    bool ok = ReadOptional(json, "name", object.name, _context);
    // The read stands to the left of && so that it runs after an earlier failure too, and every
    // bad property is reported in one go.
    ok = ReadOptional(json, "tag", object.tag, _context) && ok;
    ok = ReadOptional(json, "active", object.active, _context) && ok;
    ok = ReadOptional(json, "position", object.position, _context) && ok;
    ok = ReadOptional(json, "rotation", object.rotation, _context) && ok;
    ok = ReadOptional(json, "scale", object.scale, _context) && ok;
    // Both ends are allowed: 31 passes, 32 is reported. The scope is entered again because the one
    // inside ReadOptional has already closed.
    if (ReadOptional(json, "layer", object.layer, _context) && (object.layer < 0 || object.layer > 31)) {
        const auto scope = _context.Enter("layer");
        _context.Error("layer " + std::to_string(object.layer) + " is outside 0..31");
        ok = false;
    }
    return ok;
}

// Gives each component its slot, id and type now and leaves its fields to DecodePending. A
// component with a bad shape or type is skipped, and the rest are still checked.
void ContentPreparer::WalkComponents(const Json& json, PreparedObject& object) {
    const Json* components = Member(json, "components");
    if (components == nullptr) {
        return;
    }
    const auto scope = _context.Enter("components");
    if (!_context.Expect(components->is_array(), "an array of components", *components)) {
        return;
    }
    for (std::size_t i = 0; i < components->size(); ++i) {
        const auto item = _context.Enter(i);
        const Json& component = (*components)[i];
        if (!_context.Expect(component.is_object() && component.contains("type"),
                             "a component {\"type\": \"Name\", ...}", component)) {
            continue;
        }
        const TypeInfo* type = nullptr;
        {
            // Held in its own block so that the pointer is back at the component before its other
            // keys are read.
            const auto typeScope = _context.Enter("type");
            type = _context.ResolveType(component["type"], TypeInfo::Kind::Component, typeid(Component), "component");
        }
        if (type == nullptr) {
            continue;
        }
        // Slots count through the whole unit, not per object: if the first object has two
        // components they get 0 and 1, and the next object's first gets 2. Components are enabled
        // unless the file says otherwise.
        PreparedComponent prepared{type, _unit->componentCount++, true, {}};
        ReadOptional(component, "enabled", prepared.enabled, _context);
        RegisterId(component, {object.slot, prepared.slot});
        _unit->references.objectComponents[object.slot].push_back({prepared.slot, type});
        // The object is not in `nodes` yet, so the current size is the index it will get. Indices
        // are stored because the vectors still grow, and the pointer text because the scopes will
        // have closed by the time the fields are decoded.
        _pendingFields.push_back({_unit->nodes.size(), object.components.size(), &component, _context.Pointer()});
        object.components.push_back(std::move(prepared));
    }
}

void ContentPreparer::WalkChildren(const Json& json, std::size_t slot) {
    const Json* children = Member(json, "children");
    if (children == nullptr) {
        return;
    }
    const auto scope = _context.Enter("children");
    if (!_context.Expect(children->is_array(), "an array of objects", *children)) {
        return;
    }
    for (std::size_t i = 0; i < children->size(); ++i) {
        const auto item = _context.Enter(i);
        WalkNode((*children)[i], slot);
    }
}

// Reserves a block of slots for all of the template's objects and components and keeps the shared
// prepared unit instead of copying its nodes. With 3 objects and 4 components laid out so far, a
// template of 2 objects and 3 components takes objects 3 to 4 and components 4 to 6, and its inner
// component 1 becomes 5.
void ContentPreparer::WalkInstance(const Json& json, std::size_t parent) {
    CheckKeys(json, InstanceKeys, "a template instance", _context);
    std::shared_ptr<const PreparedUnit> unit;
    {
        const auto scope = _context.Enter("template");
        const Json& guid = json["template"];
        if (_context.Expect(guid.is_string(), "a template GUID", guid)) {
            unit = _templates.PrepareTemplate(guid.get<std::string>(), _context);
        }
    }
    // The template source has already reported why. The instance's id is not registered either, so
    // references to it add issues of their own.
    if (unit == nullptr) {
        return;
    }
    PreparedInstance instance;
    instance.unit = unit;
    // Both starts must be read before the counters grow below, since every inner slot is shifted
    // by them.
    instance.objectStart = _unit->objectCount;
    instance.componentStart = _unit->componentCount;
    instance.parent = parent;
    _unit->objectCount += unit->objectCount;
    _unit->componentCount += unit->componentCount;
    for (const auto& slots : unit->references.objectComponents) {
        auto& own = _unit->references.objectComponents.emplace_back();
        for (const ComponentSlot& slot : slots) {
            own.push_back({instance.componentStart + slot.slot, slot.type});
        }
    }
    if (parent == NoParent) {
        _unit->roots.push_back(instance.objectStart);
    }
    // The instance's own id stands for the template's root object, which is the first of the
    // block.
    RegisterId(json, {instance.objectStart, std::nullopt});
    if (const Json* id = Member(json, "id"); id != nullptr && id->is_string()) {
        AddInstanceIds(id->get<std::string>(), instance);
    }
    ReadInstanceProperties(json, instance);
    if (const Json* overrides = Member(json, "overrides")) {
        const auto scope = _context.Enter("overrides");
        // As with component fields, the size is the index the instance gets when it is stored just
        // below; nothing may be added to `nodes` in between.
        _pendingOverrides.push_back({_unit->nodes.size(), overrides, _context.Pointer()});
    }
    _unit->nodes.emplace_back(std::move(instance));
}

// Objects inside an instance are reachable from the including file as "instance/inner".
void ContentPreparer::AddInstanceIds(const std::string& id, const PreparedInstance& instance) {
    // Inner ids may already be paths from nested instances, so they grow by one part per level:
    // "lamp" inside "left" is "left/lamp" in that template, and "hall/left/lamp" in a scene that
    // places the template as "hall".
    for (const auto& [inner, target] : instance.unit->references.ids) {
        IdTarget shifted{instance.objectStart + target.object, std::nullopt};
        if (target.component) {
            shifted.component = instance.componentStart + *target.component;
        }
        _unit->references.ids.try_emplace(id + "/" + inner, shifted);
    }
}

void ContentPreparer::ReadInstanceProperties(const Json& json, PreparedInstance& instance) {
    ReadOptional(json, "name", instance.name, _context);
    ReadOptional(json, "active", instance.active, _context);
    ReadOptional(json, "position", instance.position, _context);
    ReadOptional(json, "rotation", instance.rotation, _context);
    ReadOptional(json, "scale", instance.scale, _context);
}

// Objects, components and instances share one table, so an id must be unique across all three.
// Having no id is fine. On a duplicate the first holder keeps it.
void ContentPreparer::RegisterId(const Json& json, IdTarget target) {
    const Json* id = Member(json, "id");
    if (id == nullptr) {
        return;
    }
    const auto scope = _context.Enter("id");
    if (!_context.Expect(id->is_string() && !id->get_ref<const std::string&>().empty(), "a non-empty id string",
                         *id)) {
        return;
    }
    if (!_unit->references.ids.try_emplace(id->get<std::string>(), target).second) {
        _context.Error("duplicate id " + id->dump());
    }
}

void ContentPreparer::DecodePending() {
    for (const PendingFields& pending : _pendingFields) {
        // Puts back the place saved during the walk, so that issues found now point at the right
        // component.
        _context.SetPointer(pending.pointer);
        PreparedComponent& component = std::get<PreparedObject>(_unit->nodes[pending.node]).components[pending.component];
        // The three listed keys were handled by the walk; without them here they would be reported
        // as unknown fields.
        component.fields = _context.DecodeFields(*component.type, *pending.json, {"type", "id", "enabled"});
    }
    for (const PendingOverride& pending : _pendingOverrides) {
        _context.SetPointer(pending.pointer);
        auto& instance = std::get<PreparedInstance>(_unit->nodes[pending.node]);
        if (!_context.Expect(pending.json->is_array(), "an array of overrides", *pending.json)) {
            continue;
        }
        for (std::size_t i = 0; i < pending.json->size(); ++i) {
            const auto item = _context.Enter(i);
            DecodeOverride((*pending.json)[i], instance);
        }
    }
    _context.SetPointer("");
}

void ContentPreparer::DecodeOverride(const Json& json, PreparedInstance& instance) {
    // Each contains() stands before the [] that reads the same key, because [] on a const Json
    // needs the key to exist.
    const bool shaped = json.is_object() && json.contains("component") && json["component"].is_string() &&
                        json.contains("field") && json["field"].is_string() && json.contains("value") &&
                        (!json.contains("target") || json["target"].is_string());
    if (!_context.Expect(shaped, "an override {\"target\"?, \"component\", \"field\", \"value\"}", json)) {
        return;
    }
    CheckKeys(json, OverrideKeys, "an override", _context);
    // The target is looked up among the template's own ids, while the value below is decoded with
    // this file's context, so references inside it name ids of the including file.
    const auto component = OverriddenComponent(json, instance.unit->references);
    if (!component) {
        return;
    }
    const std::string fieldName = json["field"].get<std::string>();
    // Searched on the component's actual type, so "component" may name a base type while "field"
    // belongs to the derived one.
    const FieldInfo* field = component->type->FindField(fieldName);
    if (field == nullptr) {
        const auto scope = _context.Enter("field");
        _context.Error("unknown field " + Quoted(fieldName) + " of " + component->type->Name());
        return;
    }
    const auto scope = _context.Enter("value");
    if (auto setter = field->Decode(json["value"], _context)) {
        // The template's slot is shifted to this unit's numbering: componentStart 4 and inner slot
        // 1 give 5.
        instance.overrides.push_back({instance.componentStart + component->slot, {field, std::move(setter)}});
    }
}

// The one component of the template that an override's "target" and "component" name.
std::optional<ComponentSlot> ContentPreparer::OverriddenComponent(const Json& json, const ReferenceTable& inner) {
    IdTarget targeted{0, std::nullopt};  // the template's root
    if (const Json* target = Member(json, "target")) {
        const auto found = inner.ids.find(target->get<std::string>());
        if (found == inner.ids.end()) {
            const auto scope = _context.Enter("target");
            _context.Error("unknown reference id " + target->dump() + " in the template");
            return std::nullopt;
        }
        targeted = found->second;
    }
    const std::string typeName = json["component"].get<std::string>();
    const TypeInfo* named = SchemaRegistry::Shared().Find(typeName);
    std::vector<ComponentSlot> matches;
    if (named != nullptr) {
        const auto& slots = inner.objectComponents.at(targeted.object);
        std::copy_if(slots.begin(), slots.end(), std::back_inserter(matches), [&](const ComponentSlot& slot) {
            // IsA lets a base type name match derived components. When "target" is a component id,
            // the slot must match as well, so the type name then only confirms the choice.
            return slot.type->IsA(named->Type()) && (!targeted.component || *targeted.component == slot.slot);
        });
    }
    // An override must hit exactly one component; none and several are both reported, with
    // different messages.
    if (matches.size() == 1) {
        return matches.front();
    }
    const auto scope = _context.Enter("component");
    _context.Error(named == nullptr   ? "unknown type " + Quoted(typeName)
                   : matches.empty() ? "the target has no " + typeName + " component"
                                     : "the target has " + std::to_string(matches.size()) + " " + typeName +
                                           " components; target one by its component id");
    return std::nullopt;
}

std::shared_ptr<const PreparedUnit> ContentPreparer::Finish() {
    // Runs even if the walk found problems, so that one exception carries the issues of both
    // passes. A unit with an issue is never returned.
    DecodePending();
    if (_context.HasErrors()) {
        throw ContentError(_context.Issues());
    }
    return _unit;
}

}  // namespace platform
