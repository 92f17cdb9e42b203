/*
 * Runs the life of the screens: a show or prepare goes through ObtainScreen, which returns the
 * live screen, waits for a creation under way, or has CreateScreen fetch one from the asset
 * service, check it, place it and list it. The list _uiScreens and the marks in _creating together
 * keep a class to one screen. Construct must come first, since it stores the collaborators and
 * starts Initialize, whose end the creations wait for. When the level's container is released, its
 * screens are handed back and their contracts revoked, while persistent ones stay.
 */
#include "ui/UIManager.h"

#include "ui/PraiseIcons.h"
#include "ui/UIConfig.h"
#include "ui/UIContainer.h"

#include "assets/AssetsManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeName.h"
#include "platform/content/SchemaRegistry.h"
#include "platform/tasks/Waits.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Implementations::UI {
namespace {

// Serves the error texts only; screens and contracts are matched by std::type_index.
std::string ClassName(std::type_index screenClass) {
    return platform::SchemaRegistry::Shared().NameOf(screenClass, screenClass.name());
}

// Clears a class's creation mark however the creating flow ends: done,
// faulted, or destroyed at its wait with its owner.
class CreatingMark {
public:
    CreatingMark(platform::Handle<platform::Object> owner, std::vector<std::type_index>& creating,
                 std::type_index screenClass)
        : _owner(owner), _creating(creating), _class(screenClass) {
        _creating.push_back(_class);
    }
    ~CreatingMark() {
        // The list is a member of the owner, so the reference dangles once the owner is gone; the
        // handle is asked before the list is touched.
        if (_owner.alive()) {
            const auto found = std::find(_creating.begin(), _creating.end(), _class);
            if (found != _creating.end()) {
                _creating.erase(found);
            }
        }
    }
    // A copy would add no mark of its own, yet its destructor would erase the original's while the
    // creation still runs.
    CreatingMark(const CreatingMark&) = delete;
    CreatingMark& operator=(const CreatingMark&) = delete;

private:
    platform::Handle<platform::Object> _owner;
    std::vector<std::type_index>& _creating;
    std::type_index _class;
};

}  // namespace

void UIManager::Construct(Implementations::Assets::AssetsManager& assetsManager, UIConfig& uiConfig,
                          platform::Container& diContainer) {
    _assetsManager = &assetsManager;
    _uiConfig = &uiConfig;
    // The asset delivery injects every new screen whole (inactive objects
    // and their sound triggers included) before it wakes, so the manager
    // injects nothing itself; it keeps the container for that contract.
    _diContainer = &diContainer;
    // Comes last because Initialize reads the asset manager and the config stored above.
    Initialize().Forget();
}

platform::Task UIManager::Initialize() {
    _initializing = true;
    UIContainer* container = nullptr;
    try {
        container = co_await Assets().GetAsset<UIContainer>(_uiConfig->DontDestroyableUIContainerContract);
    } catch (...) {
        // Lowered on failure too, or creations waiting on the flag would never go on. Per-level
        // screens can then still be made, while persistent ones fault in CreateScreen.
        _initializing = false;
        throw;
    }
    _initializing = false;
    if (container == nullptr) {
        throw std::runtime_error("UIManager could not obtain the persistent screen container; check "
                                 "UIConfig.DontDestroyableUIContainerContract names a template with a UIContainer");
    }
    // A root object lives in the persistent scene, which no level unload touches.
    container->GetGameObject().SetParent(nullptr, true);
    _dontDestroyableUIContainer = container;
    // Started only now that the flag is down and the container is stored, as CreateScreen waits on
    // the first and needs the second for a persistent screen.
    ShowScreen<PraiseIcons>().Forget();
}

platform::TaskOf<UIScreen*> UIManager::ShowScreenOfClass(std::type_index screenClass) {
    bool created = false;
    UIScreen* screen = co_await ObtainScreen(screenClass, &created);
    screen->Show();
    co_return screen;
}

platform::Task UIManager::PrepareScreenOfClass(std::type_index screenClass) {
    bool created = false;
    UIScreen* screen = co_await ObtainScreen(screenClass, &created);
    // Only a screen made by this very call is switched off; one that was already live, perhaps on
    // display, is left as it is.
    if (created) {
        screen->GetGameObject().SetActive(false);
    }
}

platform::TaskOf<UIScreen*> UIManager::ObtainScreen(std::type_index screenClass, bool* created) {
    // Loops because, after a failed creation, another waiter may have begun a new one by the time
    // this caller resumes; it then waits again instead of making a second screen.
    for (;;) {
        if (UIScreen* live = GetScreen(screenClass)) {
            co_return live;
        }
        if (!IsCreating(screenClass)) {
            break;
        }
        // Shares the creation under way; should it fail, this caller tries on its own.
        co_await platform::WaitWhile([this, screenClass] { return IsCreating(screenClass); });
    }
    *created = true;
    co_return co_await CreateScreen(screenClass);
}

platform::TaskOf<UIScreen*> UIManager::CreateScreen(std::type_index screenClass) {
    // Set before the first wait, so a second request for the class arriving meanwhile finds the
    // mark and waits.
    const CreatingMark mark(platform::Handle<platform::Object>(this), _creating, screenClass);
    if (_initializing) {
        co_await platform::WaitWhile([this] { return _initializing; });
    }
    UIConfig::ScreenContract* contract = _uiConfig->FindContract(screenClass);
    if (contract == nullptr) {
        throw std::runtime_error("UIConfig lists no screen template for " + ClassName(screenClass) +
                                 "; add it to UIConfig.UIScreens");
    }
    UIScreen* screen = co_await Assets().GetAsset<UIScreen>(*contract);
    if (screen == nullptr) {
        throw std::runtime_error("the asset service gave no screen for " + ClassName(screenClass) +
                                 "; its template's root needs that screen component");
    }
    // GetScreen matches the exact run-time class, so a derived screen listed here would never be
    // found again and each show would create another.
    if (std::type_index(typeid(*screen)) != screenClass) {
        screen->Release();
        throw std::runtime_error("the template listed for " + ClassName(screenClass) + " holds a " +
                                 ClassName(typeid(*screen)) + "; list a template of that exact class");
    }
    if (screen->DontDestroyOnLoad && !_dontDestroyableUIContainer.alive()) {
        screen->Release();
        throw std::runtime_error("persistent screen " + ClassName(screenClass) +
                                 " has no persistent container to live in: UIManager's start-up failed");
    }
    Place(*screen);
    // Listed while the mark still stands: callers waiting for the mark to clear then find the
    // screen through GetScreen.
    _uiScreens.emplace_back(screen);
    // The plain pointer serves only as the subscriber's id; the callback goes through the handle,
    // so a hide after the manager's death does nothing.
    screen->OnHided().Subscribe(this, [self = platform::Handle<UIManager>(this)](UIScreen& hidden) {
        if (UIManager* manager = self.get()) {
            manager->OnScreenHideHandler(hidden);
        }
    });
    co_return screen;
}

void UIManager::HideScreenOfClass(std::type_index screenClass, UIScreen* screen) {
    PruneDead();
    // A given screen that is not in the list is ignored; there is no fallback to the live screen
    // of its class.
    if (screen != nullptr) {
        const platform::Handle<UIScreen> given(screen);
        if (std::find(_uiScreens.begin(), _uiScreens.end(), given) != _uiScreens.end()) {
            screen->Hide();
        }
        return;
    }
    if (UIScreen* live = GetScreen(screenClass)) {
        live->Hide();
    }
}

void UIManager::Place(UIScreen& screen) const {
    UIContainer* container = screen.DontDestroyOnLoad ? _dontDestroyableUIContainer.get() : _uiContainer.get();
    // With no level container yet, a per-level screen stays where it was created until
    // SetUIContainer moves it in.
    if (container != nullptr) {
        Stretch(screen, *container);
    }
}

void UIManager::Stretch(UIScreen& screen, UIContainer& container) {
    platform::GameObject& object = screen.GetGameObject();
    object.SetParent(&container.GetGameObject(), true);
    if (auto* rect = object.GetComponent<platform::RectTransform>()) {
        rect->SetPivot({0.5f, 0.5f});
        rect->Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
    }
    // Set after the parenting, since local values are relative to the new parent.
    platform::Transform& transform = object.GetTransform();
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
}

void UIManager::SetUIContainer(UIContainer* uiContainer) {
    // Leaving first also lets the same container be registered again, as UIEvent::Subscribe throws
    // on an id it already holds.
    if (UIContainer* previous = _uiContainer.get()) {
        previous->OnReleased().Unsubscribe(this);
    }
    _uiContainer = uiContainer;
    UIContainer* current = _uiContainer.get();
    if (current == nullptr) {
        return;
    }
    for (UIScreen* screen : LiveScreens()) {
        if (!screen->DontDestroyOnLoad) {
            Stretch(*screen, *current);
        }
    }
    current->OnReleased().Subscribe(this, [self = platform::Handle<UIManager>(this)] {
        if (UIManager* manager = self.get()) {
            manager->OnUIContainerReleasedHandler();
        }
    });
}

void UIManager::OnUIContainerReleasedHandler() {
    // A copy of the ids: each revoke removes from the live list. The screens
    // in the container are already dying when its scene goes, so they are
    // reached by id, not by handle, to hand them back.
    std::vector<platform::ObjectId> levelScreens;
    for (const platform::Handle<UIScreen>& handle : _uiScreens) {
        auto* screen = dynamic_cast<UIScreen*>(platform::Object::FindIncludingDestroyed(handle.Id()));
        // An id that resolves to no screen is taken as well, so its stale entry goes. With a
        // persistent screen A and level screens B and C listed, B and C are revoked and A stays.
        if (screen == nullptr || !screen->DontDestroyOnLoad) {
            levelScreens.push_back(handle.Id());
        }
    }
    for (const platform::ObjectId id : levelScreens) {
        RevokeScreensContract(id);
    }
}

void UIManager::RevokeScreensContract(platform::ObjectId screenId) {
    // Done before the lookup, so the entry goes even when the object can no longer be found.
    std::erase_if(_uiScreens, [screenId](const platform::Handle<UIScreen>& handle) { return handle.Id() == screenId; });
    auto* screen = dynamic_cast<UIScreen*>(platform::Object::FindIncludingDestroyed(screenId));
    if (screen == nullptr) {
        return;
    }
    screen->OnHided().Unsubscribe(this);
    screen->Release();
    if (UIConfig::ScreenContract* contract = _uiConfig->FindContract(typeid(*screen))) {
        Assets().RevokeAsset(*contract);
    }
}

void UIManager::OnScreenHideHandler(UIScreen& /*screen*/) {
    // A hidden screen stays live and keeps its state; nothing to do yet.
}

UIScreen* UIManager::GetScreen(std::type_index screenClass) {
    // Dead handles must go first: typeid on a null screen below would throw std::bad_typeid.
    PruneDead();
    for (const platform::Handle<UIScreen>& handle : _uiScreens) {
        UIScreen* screen = handle.get();
        if (std::type_index(typeid(*screen)) == screenClass) {
            return screen;
        }
    }
    return nullptr;
}

bool UIManager::IsCreating(std::type_index screenClass) const {
    return std::find(_creating.begin(), _creating.end(), screenClass) != _creating.end();
}

void UIManager::PruneDead() {
    std::erase_if(_uiScreens, [](const platform::Handle<UIScreen>& handle) { return !handle.alive(); });
}

std::vector<UIScreen*> UIManager::LiveScreens() {
    PruneDead();
    std::vector<UIScreen*> screens;
    for (const platform::Handle<UIScreen>& handle : _uiScreens) {
        screens.push_back(handle.get());
    }
    return screens;
}

UIContainer* UIManager::PersistentContainer() const { return _dontDestroyableUIContainer.get(); }

UIContainer* UIManager::LevelContainer() const { return _uiContainer.get(); }

Implementations::Assets::AssetsManager& UIManager::Assets() const {
    if (_assetsManager == nullptr) {
        throw std::logic_error("UIManager was used before it was injected; resolve it through the container");
    }
    return *_assetsManager;
}

}  // namespace Implementations::UI
