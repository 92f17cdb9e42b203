#include "platform/di/Container.h"

#include "platform/di/InjectorRegistry.h"

#include <algorithm>
#include <string>

namespace platform {

Container::Container(Container* parent) : _parent(parent) {
    BindInstance<Container>(*this);
}

Container::~Container() {
    // Later instances were built on earlier ones, so they go first; a vector's
    // own destructor promises no order.
    while (!_owned.empty()) {
        _owned.pop_back();
    }
}

void Container::InjectDynamic(std::type_index type, void* object) {
    if (object == nullptr) {
        throw InjectionError("InjectDynamic was given no object to inject");
    }
    if (const InjectorRegistry::Injector injector = InjectorRegistry::Shared().Find(type)) {
        injector(*this, object);
    }
}

Container::ChainLink::ChainLink(Container& container, std::string_view name, Binding* binding)
    : _chain(container.Chain()), _binding(binding) {
    _chain.push_back(ChainEntry{name, binding});
    if (_binding != nullptr) {
        _binding->making = true;
    }
}

Container::ChainLink::~ChainLink() {
    if (_binding != nullptr) {
        _binding->making = false;
    }
    _chain.pop_back();
}

void Container::AddBinding(std::string_view name, std::span<const TypeKey> keys, Factory factory, void* instance) {
    Binding& binding = _bindings.emplace_back(Binding{name, factory, instance});
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto earlier = keys.begin() + static_cast<std::ptrdiff_t>(i);
        const bool repeated = std::any_of(keys.begin(), earlier, [&](const TypeKey& key) { return key.type == keys[i].type; });
        if (!repeated) {
            _index[keys[i].type].push_back(IndexEntry{&binding, keys[i].upcast});
        }
    }
}

void Container::KeepOwned(OwnedObject object) {
    _owned.push_back(std::move(object));
}

void* Container::ResolveErased(std::type_index type, std::string_view name) {
    if (void* instance = TryResolveErased(type, name)) {
        return instance;
    }
    ThrowUnbound(name);
}

void* Container::TryResolveErased(std::type_index type, std::string_view name) {
    for (Container* container = this; container != nullptr; container = container->_parent) {
        if (const IndexEntry* entry = container->FindOwn(type, name)) {
            return container->InstanceOf(*entry);
        }
    }
    return nullptr;
}

void Container::ResolveAllErased(std::type_index type, std::vector<void*>& found) {
    if (_parent != nullptr) {
        _parent->ResolveAllErased(type, found);
    }
    const auto bound = _index.find(type);
    if (bound == _index.end()) {
        return;
    }
    // Making an instance may add bindings (an installer being constructed), which
    // can move the entries; the vector itself stays put, so index into it afresh.
    const std::vector<IndexEntry>& entries = bound->second;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        found.push_back(InstanceOf(entries[i]));
    }
}

const Container::IndexEntry* Container::FindOwn(std::type_index type, std::string_view name) const {
    const auto bound = _index.find(type);
    if (bound == _index.end()) {
        return nullptr;
    }
    if (bound->second.size() > 1) {
        throw InjectionError(std::string(name) + " is bound " + std::to_string(bound->second.size()) +
                             " times in one container; bind it once or request every binding with ResolveAll");
    }
    return &bound->second.front();
}

void* Container::InstanceOf(IndexEntry entry) {
    if (entry.binding->instance == nullptr) {
        Make(*entry.binding);
    }
    return entry.upcast(entry.binding->instance);
}

void Container::Make(Binding& binding) {
    if (binding.making) {
        ThrowCycle(binding);
    }
    const ChainLink link(*this, binding.name, &binding);
    // The instance becomes visible only once it is built and constructed in
    // full; if anything throws before that, it is destroyed and the binding
    // stays unmade.
    KeepOwned(binding.factory(*this));
    binding.instance = _owned.back().get();
}

std::vector<Container::ChainEntry>& Container::Chain() {
    // One chain for the whole tree: a request from a child can pass through its
    // parents, and the error must show all of it.
    Container* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    return root->_chain;
}

std::string Container::DescribeChain() {
    std::string text;
    for (const ChainEntry& entry : Chain()) {
        if (!text.empty()) {
            text += " -> ";
        }
        text += entry.name;
    }
    return text;
}

void Container::ThrowCycle(const Binding& binding) {
    throw InjectionError("Injection cycle: " + DescribeChain() + " -> " + std::string(binding.name) +
                         "; break it by moving one of these requests out of its Construct or constructor");
}

void Container::ThrowUnbound(std::string_view name) {
    std::string message = "Nothing is bound to " + std::string(name);
    if (!Chain().empty()) {
        message += " (while resolving " + DescribeChain() + ")";
    }
    throw InjectionError(message + "; bind it in an installer before it is requested");
}

}  // namespace platform
