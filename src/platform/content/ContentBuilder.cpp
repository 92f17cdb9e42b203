/*
 * Turns a PreparedUnit into live objects in two passes over the same nodes: Create makes the
 * objects and components, then Apply writes the field values. The passes share two slot tables,
 * which Create fills and Apply reads through a BuildContext. A nested unit runs through the same
 * code on a sub-span of its holder's tables, so slot numbers inside a unit stay relative to that
 * unit.
 */
#include "platform/content/ContentBuilder.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

// NoParent puts an object directly under whatever the unit itself is built under. Any other value
// is a slot that must already be filled, so parents have to come before their children in the node
// list; the slot of a later parent would still read as null.
GameObject* ParentFor(std::size_t parentSlot, GameObject* buildParent, std::span<GameObject*> objects) {
    return parentSlot == PreparedObject::NoParent ? buildParent : objects[parentSlot];
}

// A complete object's address, which field paths start from.
void* CompleteObject(Component* component) { return dynamic_cast<void*>(component); }

// A root's slot is still null if the exception came before that root was made, hence the test.
void DestroyBuilt(const PreparedUnit& unit, std::span<GameObject*> objects) {
    for (const std::size_t root : unit.roots) {
        if (objects[root] != nullptr) {
            GameObject::Destroy(*objects[root]);
        }
    }
}

}  // namespace

Build ContentBuilder::BuildUnit(const PreparedUnit& unit, Scene& scene, GameObject* parent) {
    // The counts must cover the slots of nested instances as well, because CreateInstance cuts
    // their blocks out of these same tables.
    std::vector<GameObject*> objects(unit.objectCount, nullptr);
    std::vector<Component*> components(unit.componentCount, nullptr);
    try {
        Create(unit, scene, parent, objects, components);
        Apply(unit, BuildContext{objects, components});
    } catch (...) {
        DestroyBuilt(unit, objects);
        throw;
    }
    Build build;
    build.roots.reserve(unit.roots.size());
    for (const std::size_t root : unit.roots) {
        build.roots.push_back(objects[root]);
    }
    build.components = std::move(components);
    return build;
}

void ContentBuilder::Create(const PreparedUnit& unit, Scene& scene, GameObject* parent, std::span<GameObject*> objects,
                            std::span<Component*> components) {
    for (const PreparedNode& node : unit.nodes) {
        if (const auto* object = std::get_if<PreparedObject>(&node)) {
            CreateObject(*object, scene, parent, objects, components);
        } else {
            CreateInstance(std::get<PreparedInstance>(node), scene, parent, objects, components);
        }
    }
}

void ContentBuilder::CreateObject(const PreparedObject& prepared, Scene& scene, GameObject* parent,
                                  std::span<GameObject*> objects, std::span<Component*> components) {
    GameObject& object = scene.CreateObject(prepared.name, ParentFor(prepared.parent, parent, objects));
    // Recorded before the setters and component creation below, which may throw, so that
    // DestroyBuilt can find a root whose set-up stopped halfway.
    objects[prepared.slot] = &object;
    object.SetTag(prepared.tag);
    object.SetLayer(prepared.layer);
    object.SetActive(prepared.active);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(prepared.position);
    transform.SetLocalRotation(prepared.rotation);
    transform.SetLocalScale(prepared.scale);
    for (const PreparedComponent& component : prepared.components) {
        std::unique_ptr<Component> made = component.type->CreateComponent();
        made->SetEnabled(component.enabled);
        // The object takes ownership and the table keeps a plain pointer. The enabled state is set
        // beforehand, so it is already in place when the component is attached.
        components[component.slot] = &object.AttachComponent(std::move(made));
    }
}

void ContentBuilder::CreateInstance(const PreparedInstance& instance, Scene& scene, GameObject* parent,
                                    std::span<GameObject*> objects, std::span<Component*> components) {
    const PreparedUnit& unit = *instance.unit;
    // With objectStart 5 and a unit of 3 objects, the block is slots 5 to 7 of the holder's table,
    // which the unit's own nodes address as 0 to 2. The instance's parent, in contrast, is looked
    // up in the holder's table.
    const auto blockObjects = objects.subspan(instance.objectStart, unit.objectCount);
    Create(unit, scene, ParentFor(instance.parent, parent, objects), blockObjects,
           components.subspan(instance.componentStart, unit.componentCount));
    // The instance's name, active state and transform go to the unit's first root, so the unit
    // needs at least one. Create has already set the template's values, which stay wherever the
    // instance gives none.
    GameObject& root = *blockObjects[unit.roots.front()];
    Transform& transform = root.GetTransform();
    if (instance.name) {
        root.SetName(*instance.name);
    }
    if (instance.active) {
        root.SetActive(*instance.active);
    }
    if (instance.position) {
        transform.SetLocalPosition(*instance.position);
    }
    if (instance.rotation) {
        transform.SetLocalRotation(*instance.rotation);
    }
    if (instance.scale) {
        transform.SetLocalScale(*instance.scale);
    }
}

void ContentBuilder::Apply(const PreparedUnit& unit, const BuildContext& context) {
    for (const PreparedNode& node : unit.nodes) {
        if (const auto* object = std::get_if<PreparedObject>(&node)) {
            for (const PreparedComponent& component : object->components) {
                void* target = CompleteObject(context.components[component.slot]);
                for (const PreparedField& field : component.fields) {
                    field.Apply(target, context);
                }
            }
            continue;
        }
        const auto& instance = std::get<PreparedInstance>(node);
        // The nested unit resolves its slots within its own block, while the overrides below use
        // the holder's context: their component slots count in the holder's table. With deeper
        // nesting the inner overrides run first, so the outermost one wins.
        Apply(*instance.unit, context.Block(instance.objectStart, instance.unit->objectCount, instance.componentStart,
                                            instance.unit->componentCount));
        // Overrides come last, so they win over the template's own values.
        for (const PreparedOverride& override : instance.overrides) {
            override.field.Apply(CompleteObject(context.components[override.component]), context);
        }
    }
}

}  // namespace platform
