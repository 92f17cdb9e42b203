#include "platform/assets/SceneContainers.h"
#include "platform/content/ContentBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/InjectorRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

struct Station {
    int channel = 7;
};

class Listener final : public Component {
public:
    void Construct(Station& station) { heard = station.channel; }
    int heard = 0;
};

// Binds the station its scene's listeners take.
class Broadcaster final : public Component, public BindingComponent {
public:
    void Construct(Container& container) { container.BindInstance(station); }
    Station station;
};

// A level's binding may stand anywhere in its file: a listener built before it
// still finds what it binds, because the build injects binding components first.
TEST(InjectBuild, BindingComponentsAreInjectedBeforeTheRestWhereverTheyStand) {
    InjectorRegistry::Shared().RegisterInjectable<Listener>();
    InjectorRegistry::Shared().RegisterInjectable<Broadcaster>();
    testing_support::TestWorld world;
    Listener& first = world.Spawn("first").AddComponent<Listener>();
    Broadcaster& binder = world.Spawn("bindings").AddComponent<Broadcaster>();
    binder.station.channel = 42;
    Listener& last = world.Spawn("last").AddComponent<Listener>();

    Container project;
    Container scene(&project);
    InjectBuild(scene, Build{{}, {&first, &binder, &last}});

    EXPECT_EQ(first.heard, 42);
    EXPECT_EQ(last.heard, 42);
    EXPECT_EQ(project.TryResolve<Station>(), nullptr) << "the binding stays in the scene's own container";
}

}  // namespace
