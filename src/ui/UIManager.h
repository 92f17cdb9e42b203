#pragma once

#include "ui/UIContainer.h"
#include "ui/UIScreen.h"

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/tasks/Task.h"

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace platform {
class Container;
}  // namespace platform

namespace Implementations::Assets {
class AssetsManager;
}  // namespace Implementations::Assets

namespace Implementations::UI {

class UIConfig;

// Creates the game's on-demand screens through the asset service and keeps
// at most one live screen per screen class: a screen counts as a T only when
// its run-time class is exactly T. Persistent screens (DontDestroyOnLoad)
// live in the persistent container obtained at start-up; the others in the
// current level's container, and they are released when it goes. Hiding
// keeps a screen live; the next show reuses it. A live screen whose object
// died is dropped from the list and never handed out.
//
// Every flow belongs to the manager. Creations wait for start-up to end, so a
// persistent screen is only made once the persistent container exists (and
// faults when start-up could not obtain it). Two shows of a class that is
// still being created share that one creation.
class UIManager final : public platform::Object {
public:
    // Stores its collaborators and starts Initialize without waiting for it.
    void Construct(Implementations::Assets::AssetsManager& assetsManager, UIConfig& uiConfig,
                   platform::Container& diContainer);

    // Shows the live T (or the live screen of `screen`'s class), creating it
    // first when there is none. Completes at once for a live screen, else on
    // a later frame. Faults when UIConfig
    // lists no template for the class or the template yields another class.
    template <class T>
    platform::TaskOf<T*> ShowScreen(T* screen = nullptr) {
        UIScreen* shown = co_await ShowScreenOfClass(ClassOf<T>(screen));
        co_return static_cast<T*>(shown);
    }
    // Hides the given screen when it is live, or the first live T; the screen stays live.
    template <class T>
    void HideScreen(T* screen = nullptr) {
        HideScreenOfClass(typeid(T), screen);
    }
    // Creates the screen when none of its class is live and leaves it inactive.
    template <class T>
    platform::Task PrepareScreen(T* screen = nullptr) {
        co_await PrepareScreenOfClass(ClassOf<T>(screen));
    }
    // Registers the current level's container (null clears it) and moves the
    // live per-level screens into it. Replacing a container stops listening
    // to the old one.
    void SetUIContainer(UIContainer* uiContainer);

    // The live screens in creation order, dead ones dropped (tests, diagnostics).
    std::vector<UIScreen*> LiveScreens();
    UIContainer* PersistentContainer() const;
    UIContainer* LevelContainer() const;

    std::string DebugName() const override { return "UI manager"; }

private:
    template <class T>
    static std::type_index ClassOf(T* screen) {
        return screen != nullptr ? std::type_index(typeid(*screen)) : std::type_index(typeid(T));
    }

    platform::Task Initialize();
    platform::TaskOf<UIScreen*> ShowScreenOfClass(std::type_index screenClass);
    platform::Task PrepareScreenOfClass(std::type_index screenClass);
    void HideScreenOfClass(std::type_index screenClass, UIScreen* screen);
    // The live screen of the class, waiting for a creation already under way;
    // a new one when there is none.
    platform::TaskOf<UIScreen*> ObtainScreen(std::type_index screenClass, bool* created);
    platform::TaskOf<UIScreen*> CreateScreen(std::type_index screenClass);
    void Place(UIScreen& screen) const;
    static void Stretch(UIScreen& screen, UIContainer& container);
    UIScreen* GetScreen(std::type_index screenClass);
    bool IsCreating(std::type_index screenClass) const;
    void PruneDead();
    void RevokeScreensContract(platform::ObjectId screenId);
    void OnScreenHideHandler(UIScreen& screen);
    void OnUIContainerReleasedHandler();
    Implementations::Assets::AssetsManager& Assets() const;

    UIConfig* _uiConfig = nullptr;
    Implementations::Assets::AssetsManager* _assetsManager = nullptr;
    platform::Container* _diContainer = nullptr;
    platform::Handle<UIContainer> _uiContainer;
    platform::Handle<UIContainer> _dontDestroyableUIContainer;
    std::vector<platform::Handle<UIScreen>> _uiScreens;
    std::vector<std::type_index> _creating;  // classes whose creation is under way
    bool _initializing = false;
};

}  // namespace Implementations::UI
