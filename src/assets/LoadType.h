#pragma once

#include "platform/assets/AssetDelivery.h"
#include "platform/assets/AsyncOperation.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Implementations::Assets {

// How the asset of a load contract is loaded: the asset delivery's typed load
// for the contract's T, with the type erased so the load provider can start
// it and read its result without knowing T.
class LoadType {
public:
    template <class T>
    static const LoadType& Of() {
        static const LoadType type(typeid(T), &StartLoad<T>, &ResultOf<T>);
        return type;
    }

    LoadType(const LoadType&) = delete;
    LoadType& operator=(const LoadType&) = delete;

    std::type_index Type() const { return _type; }
    // A new typed load of `guid` (shared with every other load of it).
    std::shared_ptr<platform::AsyncOperation> Start(platform::AssetDelivery& delivery, std::string guid) const {
        return _start(delivery, std::move(guid));
    }
    // The loaded asset of an operation Start made; null until it succeeded.
    std::shared_ptr<void> Result(const platform::AsyncOperation& operation) const { return _result(operation); }

private:
    using Starter = std::shared_ptr<platform::AsyncOperation> (*)(platform::AssetDelivery&, std::string);
    using Reader = std::shared_ptr<void> (*)(const platform::AsyncOperation&);

    LoadType(std::type_index type, Starter start, Reader result) : _type(type), _start(start), _result(result) {}

    template <class T>
    static std::shared_ptr<platform::AsyncOperation> StartLoad(platform::AssetDelivery& delivery, std::string guid) {
        return delivery.LoadAsync<T>(std::move(guid));
    }
    template <class T>
    static std::shared_ptr<void> ResultOf(const platform::AsyncOperation& operation) {
        return static_cast<const platform::LoadOperation<T>&>(operation).Result();
    }

    std::type_index _type;
    Starter _start;
    Reader _result;
};

}  // namespace Implementations::Assets
