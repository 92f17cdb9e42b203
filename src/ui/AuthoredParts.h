#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Component;
class GameObject;
}  // namespace platform

namespace Implementations::UI {

// A display widget that needs authored parts (sliders, images, colours) to do
// its job. It lists the ones that are missing, so content checks can name them
// before the game runs; while playing, the widget skips the update that needs a
// missing part and says so once.
class IAuthoredParts {
public:
    virtual ~IAuthoredParts() = default;
    // Appends one line per missing or short part, naming the part.
    virtual void CollectMissingParts(std::vector<std::string>& missing) const = 0;

protected:
    IAuthoredParts() = default;
};

// Every missing part of every widget in the tree under `root`, inactive
// objects included, each line led by the widget's object and type.
std::vector<std::string> FindMissingParts(platform::GameObject& root);

// Logs a widget's missing part the first time it shows, and stays quiet after,
// so a broken bar does not flood the log once per signal.
class MissingPartLog {
public:
    // Logs "<object> (<type>) skips its update: <problem>" once per log.
    void Report(const platform::Component& widget, std::string_view problem);
    bool Reported() const { return _reported; }

private:
    bool _reported = false;
};

}  // namespace Implementations::UI
