#pragma once

#include "platform/core/TypeName.h"
#include "platform/signals/SignalBus.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace testing_support {

// Listens to chosen signal types on a bus and keeps every value fired, per type
// and in one interleaved order. Each listener subscribes after the handlers that
// are already there, so it sees a fire after them. Stops listening when it goes;
// the bus must outlive it.
class SignalRecorder {
public:
    explicit SignalRecorder(platform::SignalBus& bus) : _bus(bus) {}
    ~SignalRecorder() {
        for (const auto& listener : _listeners) {
            listener->Stop(_bus);
        }
    }
    SignalRecorder(const SignalRecorder&) = delete;
    SignalRecorder& operator=(const SignalRecorder&) = delete;

    // Starts recording S (which must be declared); listening again changes nothing.
    template <class S>
    SignalRecorder& Listen() {
        if (Find<S>() == nullptr) {
            auto listener = std::make_unique<Listener<S>>(*this);
            _bus.Subscribe<S>(*listener, &Listener<S>::Record);
            _listeners.push_back(std::move(listener));
        }
        return *this;
    }

    // Every S recorded, in fire order.
    template <class S>
    std::vector<S> All() const {
        const Listener<S>* listener = Find<S>();
        return listener != nullptr ? listener->values : std::vector<S>{};
    }

    template <class S>
    std::size_t Count() const {
        const Listener<S>* listener = Find<S>();
        return listener != nullptr ? listener->values.size() : 0;
    }

    // The most recent S; throws if none was recorded.
    template <class S>
    const S& Last() const {
        const Listener<S>* listener = Find<S>();
        if (listener == nullptr || listener->values.empty()) {
            throw std::logic_error("SignalRecorder: no " + std::string(platform::TypeName<S>()) + " was recorded");
        }
        return listener->values.back();
    }

    // The type of every recorded signal in fire order, each named without its
    // namespaces ("LevelStartedSignal").
    const std::vector<std::string>& Order() const { return _order; }

    void Clear() {
        _order.clear();
        for (const auto& listener : _listeners) {
            listener->Clear();
        }
    }

private:
    struct ListenerBase {
        explicit ListenerBase(std::type_index type) : type(type) {}
        virtual ~ListenerBase() = default;
        virtual void Stop(platform::SignalBus& bus) = 0;
        virtual void Clear() = 0;
        const std::type_index type;
    };

    template <class S>
    struct Listener final : ListenerBase {
        explicit Listener(SignalRecorder& recorder) : ListenerBase(typeid(S)), recorder(recorder) {}
        void Record(S signal) {
            values.push_back(signal);
            recorder._order.push_back(ShortName(platform::TypeName<S>()));
        }
        void Stop(platform::SignalBus& bus) override { bus.Unsubscribe<S>(*this, &Listener::Record); }
        void Clear() override { values.clear(); }

        SignalRecorder& recorder;
        std::vector<S> values;
    };

    template <class S>
    Listener<S>* Find() const {
        for (const auto& listener : _listeners) {
            if (listener->type == typeid(S)) {
                return static_cast<Listener<S>*>(listener.get());
            }
        }
        return nullptr;
    }

    // Drops the namespaces in front of the type, leaving template arguments whole.
    static std::string ShortName(std::string_view name) {
        const std::size_t end = name.find('<');
        const std::size_t colons = name.substr(0, end).rfind("::");
        return std::string(colons == std::string_view::npos ? name : name.substr(colons + 2));
    }

    platform::SignalBus& _bus;
    std::vector<std::unique_ptr<ListenerBase>> _listeners;
    std::vector<std::string> _order;
};

}  // namespace testing_support
