/*
 * Exercises the injection container: binding, resolving, child containers, cycles, failures and
 * injection by runtime type. Small classes write to one shared journal as they are constructed,
 * injected and destroyed, so a test can compare the exact order of events with an expected list.
 * The fixture empties that journal before a test, and some tests empty it again once their own
 * setup objects exist. Error tests turn an InjectionError into its text and compare the wording,
 * including the chain of types that led to it.
 */
#include "platform/di/Container.h"

#include "platform/core/TypeName.h"
#include "platform/di/InjectorRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using platform::Container;
using platform::InjectionError;
using platform::TypeName;

using Events = std::vector<std::string>;

// What the test classes did, in order: "new X" from constructors, "X" from
// Construct, "delete X" from destructors.
Events& Journal() {
    // Function-local, so it is created on first use and then shared by the whole test program;
    // entries stay until somebody clears them.
    static Events events;
    return events;
}

void Note(std::string event) {
    Journal().push_back(std::move(event));
}

class ContainerTest : public testing::Test {
protected:
    // Containers local to a test body are destroyed after its last expectation and may still add
    // "delete" entries, so the journal has to be emptied before the next test rather than trusted
    // to be empty.
    void SetUp() override { Journal().clear(); }
};

// The message of the InjectionError that `action` throws, or "" if none.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        // Only InjectionError is turned into text. An exception of another type escapes and fails
        // the test instead of passing for "no error".
        action();
    } catch (const InjectionError& error) {
        return error.what();
    }
    return "";
}

std::string Chain(std::initializer_list<std::string_view> names) {
    std::string text;
    for (const std::string_view name : names) {
        // The arrow goes in front of each name but the first: {"A", "B", "A"} becomes "A -> B ->
        // A", and an empty list gives "".
        text += (text.empty() ? "" : " -> ") + std::string(name);
    }
    return text;
}

// A::Construct(B&, C&) and B::Construct(D&).
struct D {
    D() { Note("new D"); }
    ~D() { Note("delete D"); }
    void Construct() { Note("D"); }
};
struct B {
    B() { Note("new B"); }
    ~B() { Note("delete B"); }
    void Construct(D&) { Note("B"); }
};
struct C {
    C() { Note("new C"); }
    ~C() { Note("delete C"); }
    void Construct() { Note("C"); }
};
struct A {
    A() { Note("new A"); }
    ~A() { Note("delete A"); }
    void Construct(B&, C&) { Note("A"); }
};

TEST_F(ContainerTest, BuildsCollaboratorsDepthFirstAndDestroysThemInReverse) {
    {
        Container container;
        // Bound in an order unlike the one they are needed in, so the creation order seen below
        // has to come from the Construct parameters.
        container.BindSingle<A>();
        container.BindSingle<C>();
        container.BindSingle<B>();
        container.BindSingle<D>();
        EXPECT_TRUE(Journal().empty()) << "single bindings are made on first request only";

        A& first = container.Resolve<A>();
        EXPECT_EQ(&container.Resolve<A>(), &first);
        // A type's Construct parameters are resolved before the type itself is constructed: A asks
        // for B, B asks for D, so D comes first, then B, then A's second parameter C, and A last.
        // The second Resolve above adds no entries.
        EXPECT_EQ(Journal(), (Events{"new D", "D", "new B", "B", "new C", "C", "new A", "A"}));
        // Leaves only destructor entries for the check after the block.
        Journal().clear();
    }
    // Creation ran D, B, C, A, so destruction runs A, C, B, D: each object goes while the
    // collaborators it was handed are still alive.
    EXPECT_EQ(Journal(), (Events{"delete A", "delete C", "delete B", "delete D"}));
}

struct Service {};

struct BaseUser {
    Service* baseService = nullptr;
    void Construct(Service& service) {
        baseService = &service;
        Note("base");
    }
};
struct DerivedUser : BaseUser {
    using Super = BaseUser;
    void Construct(Service&) { Note("derived"); }
};
// Names its base but inherits the base's Construct rather than declaring one.
struct SuperOnlyUser : BaseUser {
    using Super = BaseUser;
};
// Declares nothing of its own; inherits DerivedUser's Construct and Super.
struct InheritingUser : DerivedUser {};
// Longest chain here: Super leads to InheritingUser, which inherits both DerivedUser's Construct
// and its link to BaseUser, so the run is base, derived, grand. InheritingUser adds no entry of
// its own.
struct GrandUser : InheritingUser {
    using Super = InheritingUser;
    void Construct() { Note("grand"); }
};

// A middle class of a chain whose Super link the leaf forgot: the leaf sees
// the middle's Super and would run the base's Construct and its own only.
struct MiddleUser : BaseUser {
    using Super = BaseUser;
    void Construct(Service&) { Note("middle"); }
};
struct LeafWithoutLink : MiddleUser {
    void Construct() { Note("leaf"); }
};
struct LeafWithLink : MiddleUser {
    using Super = MiddleUser;
    void Construct() { Note("leaf"); }
};
// The link left out at the first level: the base's Construct would not run.
struct DerivedWithoutLink : BaseUser {
    void Construct() { Note("derived"); }
};

TEST(ConstructChain, ALinkLeftOutIsACompileError) {
    // Container::Inject static_asserts on this trait; checked here as a value
    // because a test cannot compile the refused classes.
    EXPECT_FALSE(platform::injection::ChainComplete<LeafWithoutLink>);
    // Here no Super is visible at all, while LeafWithoutLink above sees one that skips a level.
    // The trait has to catch both.
    EXPECT_FALSE(platform::injection::ChainComplete<DerivedWithoutLink>);
    EXPECT_TRUE(platform::injection::ChainComplete<LeafWithLink>);
    EXPECT_TRUE(platform::injection::ChainComplete<GrandUser>);
    EXPECT_TRUE(platform::injection::ChainComplete<BaseUser>);
}

TEST_F(ContainerTest, RunsTheConstructChainFromTheBaseAndEachLinkOnce) {
    Container container;
    container.BindSingle<Service>();
    // Takes the object by value, so each call injects a fresh copy, and returns a copy of the
    // journal, which the next call clears.
    const auto injected = [&](auto object) {
        Journal().clear();
        container.Inject(object);
        // Holds for each class in the list, since BaseUser's Construct is what sets the pointer; a
        // chain that skipped the base would leave it null.
        EXPECT_EQ(object.baseService, &container.Resolve<Service>());
        return Journal();
    };
    EXPECT_EQ(injected(BaseUser{}), (Events{"base"}));
    // Super and the class itself lead to the same inherited Construct, which must still run once,
    // not twice.
    EXPECT_EQ(injected(SuperOnlyUser{}), (Events{"base"}));
    EXPECT_EQ(injected(DerivedUser{}), (Events{"base", "derived"}));
    EXPECT_EQ(injected(InheritingUser{}), (Events{"base", "derived"}));
    EXPECT_EQ(injected(GrandUser{}), (Events{"base", "derived", "grand"}));
    EXPECT_EQ(injected(LeafWithLink{}), (Events{"base", "middle", "leaf"}));
}

struct IFirst {
    virtual ~IFirst() = default;
    int first = 1;
};
struct ISecond {
    virtual ~ISecond() = default;
    int second = 2;
};
// With two polymorphic bases, the ISecond part normally sits at another address than the whole
// object, so a container that stored one raw address for all three types would hand out a wrong
// pointer.
struct Both : IFirst, ISecond {
    Both() { Note("new Both"); }
};

TEST_F(ContainerTest, SingleBindingIsOneInstanceUnderItsClassAndInterfaces) {
    Container container;
    container.BindSingle<Both, IFirst, ISecond>();

    // Asked for by interface first, so the instance is created through ISecond and the later
    // requests must find that same one.
    ISecond& second = container.Resolve<ISecond>();
    IFirst& first = container.Resolve<IFirst>();
    Both& both = container.Resolve<Both>();

    EXPECT_EQ(&second, static_cast<ISecond*>(&both));
    EXPECT_EQ(&first, static_cast<IFirst*>(&both));
    // Reads a field through the interface: a pointer left at the start of the object would most
    // likely reach the IFirst part, which stores 1.
    EXPECT_EQ(second.second, 2);
    EXPECT_EQ(Journal(), (Events{"new Both"}));
}

struct Config {
    int value = 0;
};
struct Owned {
    ~Owned() { Note("delete Owned"); }
};

TEST_F(ContainerTest, GivenInstancesAreFoundAndOnlyOwnedOnesAreDestroyed) {
    // Declared outside the block so that it outlives the container, which is given a reference and
    // must hand back this very object. Its "new Both" entry is cleared next.
    Both given;
    Journal().clear();
    {
        Container container;
        container.BindInstance<Both, ISecond>(given);
        // Passing a unique_ptr hands over ownership, so this object dies with the container at the
        // end of the block.
        container.BindInstance(std::make_unique<Owned>());
        EXPECT_EQ(&container.Resolve<ISecond>(), static_cast<ISecond*>(&given));
        EXPECT_EQ(&container.Resolve<Both>(), &given);
        EXPECT_EQ(container.TryResolve<IFirst>(), nullptr) << "only the listed interfaces are bound";
        EXPECT_NE(container.TryResolve<Owned>(), nullptr);
    }
    EXPECT_EQ(Journal(), (Events{"delete Owned"}));
    // A null pointer is refused when it is bound, not later when somebody resolves it.
    EXPECT_THROW(Container().BindInstance(std::unique_ptr<Owned>()), InjectionError);
}

struct IStep {
    virtual ~IStep() = default;
    virtual std::string Name() const = 0;
};
template <int N>
struct Step : IStep {
    // A virtual call inside a constructor runs the version of the class being constructed, so this
    // logs Step's own name, for example "new step3".
    Step() { Note("new " + Name()); }
    std::string Name() const override { return "step" + std::to_string(N); }
};

TEST_F(ContainerTest, ResolveAllListsParentBindingsFirstThenOwnInBindingOrder) {
    Step<2> given;
    Journal().clear();
    // The parent is declared first and therefore destroyed last, so the child's pointer to it
    // stays valid for the child's whole life.
    Container parent;
    Container child(&parent);
    parent.BindSingle<Step<1>, IStep>();
    parent.BindInstance<Step<2>, IStep>(given);
    child.BindSingle<Step<3>, IStep>();
    // Sits between two IStep bindings to show that unrelated bindings are left out without
    // disturbing the order.
    child.BindSingle<Service>();
    child.BindSingle<Step<4>, IStep>();

    const auto names = [](const std::vector<IStep*>& steps) {
        Events result;
        for (const IStep* step : steps) {
            result.push_back(step->Name());
        }
        return result;
    };
    EXPECT_EQ(names(child.ResolveAll<IStep>()), (Events{"step1", "step2", "step3", "step4"}));
    // step2 is absent because it was given ready-made and its entry cleared. The other three are
    // created by the first ResolveAll, in list order.
    EXPECT_EQ(Journal(), (Events{"new step1", "new step3", "new step4"}));
    EXPECT_EQ(names(parent.ResolveAll<IStep>()), (Events{"step1", "step2"}));
    // No binding gives an empty list, unlike Resolve, which throws.
    EXPECT_TRUE(child.ResolveAll<Config>().empty());
    EXPECT_EQ(Journal().size(), 3u) << "a second ResolveAll makes nothing new";
}

struct NeedsContainer {
    Container* container = nullptr;
    void Construct(Container& given) { container = &given; }
};

TEST_F(ContainerTest, ChildFallsBackToItsParentAndBindingsResolveWhereTheyLive) {
    Container parent;
    Container child(&parent);
    Config parentConfig{1};
    Config childConfig{2};
    parent.BindSingle<Service>();
    parent.BindInstance(parentConfig);
    parent.BindSingle<NeedsContainer>();
    child.BindInstance(childConfig);
    child.BindSingle<Owned>();

    // A child without its own binding uses the parent's instance instead of making a second one.
    EXPECT_EQ(&child.Resolve<Service>(), &parent.Resolve<Service>());
    EXPECT_EQ(child.Resolve<Config>().value, 2) << "the child's own binding wins";
    EXPECT_EQ(parent.Resolve<Config>().value, 1);
    EXPECT_EQ(&child.Resolve<Container>(), &child);
    EXPECT_EQ(&parent.Resolve<Container>(), &parent);
    // Asked for through the child but bound in the parent, so its Container parameter is the
    // parent. A parent's single therefore cannot pick up objects of a child that may die before
    // it.
    EXPECT_EQ(child.Resolve<NeedsContainer>().container, &parent);
    // Lookup goes upwards only: Owned is bound in the child, and the parent does not see it.
    EXPECT_EQ(parent.TryResolve<Owned>(), nullptr);
}

struct CycleB;
struct CycleA {
    void Construct(CycleB&) {}
};
struct CycleB {
    void Construct(CycleA&) {}
};
struct ConstructorB;
// Has no default constructor, so the cycle arises while constructor arguments are gathered, not
// Construct parameters. ConstructorArguments repeats the constructor's parameter types in order.
struct ConstructorA {
    using ConstructorArguments = std::tuple<ConstructorB&>;
    explicit ConstructorA(ConstructorB&) {}
};
struct ConstructorB {
    using ConstructorArguments = std::tuple<ConstructorA&>;
    explicit ConstructorB(ConstructorA&) {}
};
// Not part of the cycle itself but leads into it, and its first parameter resolves without trouble
// before the second one fails.
struct CycleUser {
    void Construct(Service&, CycleB&) {}
};

TEST_F(ContainerTest, CyclesNameTheWholeChainAndLeaveNothingHalfMade) {
    Container container;
    container.BindSingle<Service>();
    container.BindSingle<CycleA>();
    container.BindSingle<CycleB>();
    container.BindSingle<ConstructorA>();
    container.BindSingle<ConstructorB>();

    const std::string constructCycle =
        "Injection cycle: " + Chain({TypeName<CycleA>(), TypeName<CycleB>(), TypeName<CycleA>()});
    const std::string constructorCycle =
        "Injection cycle: " + Chain({TypeName<ConstructorA>(), TypeName<ConstructorB>(), TypeName<ConstructorA>()});
    // The chain starts at the type asked for and ends when a type turns up again: CycleUser,
    // CycleB, CycleA, CycleB.
    const std::string throughUser =
        "Injection cycle: " + Chain({TypeName<CycleUser>(), TypeName<CycleB>(), TypeName<CycleA>(), TypeName<CycleB>()});

    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // semicolon after the chain shows that no further type follows; the text behind it is not
    // compared.
    EXPECT_EQ(ErrorOf([&] { container.Resolve<CycleA>(); }).rfind(constructCycle + ";", 0), 0u)
        << ErrorOf([&] { container.Resolve<CycleA>(); });
    EXPECT_EQ(ErrorOf([&] { container.Resolve<ConstructorA>(); }).rfind(constructorCycle + ";", 0), 0u)
        << ErrorOf([&] { container.Resolve<ConstructorA>(); });
    EXPECT_EQ(ErrorOf([&] { container.Instantiate<CycleUser>(); }).rfind(throughUser + ";", 0), 0u)
        << ErrorOf([&] { container.Instantiate<CycleUser>(); });
    // Asking again finds the same cycle rather than a half-made instance.
    EXPECT_EQ(ErrorOf([&] { container.TryResolve<CycleA>(); }).rfind(constructCycle + ";", 0), 0u);
}

// Left unbound at first, so that resolving NeedsMissing fails on its second parameter.
struct Missing {};
struct NeedsMissing {
    NeedsMissing() { Note("new NeedsMissing"); }
    ~NeedsMissing() { Note("delete NeedsMissing"); }
    void Construct(Service&, Missing&) { Note("NeedsMissing"); }
};

TEST_F(ContainerTest, UnboundTypeIsAnErrorNamingTheChain) {
    Container parent;
    Container child(&parent);
    parent.BindSingle<Service>();
    child.BindSingle<NeedsMissing>();

    // TryResolve reports an unbound type with null, while Resolve throws. The cycle test shows
    // that TryResolve still throws when a bound type cannot be built.
    EXPECT_EQ(child.TryResolve<Missing>(), nullptr);
    EXPECT_EQ(ErrorOf([&] { child.Resolve<Missing>(); }),
              "Nothing is bound to " + std::string(TypeName<Missing>()) +
                  "; bind it in an installer before it is requested");
    EXPECT_NE(ErrorOf([&] { child.Resolve<NeedsMissing>(); })
                  .find("Nothing is bound to " + std::string(TypeName<Missing>()) + " (while resolving " +
                        std::string(TypeName<NeedsMissing>()) + ")"),
              std::string::npos);

    // Once the missing piece is bound, the earlier failure has left nothing behind.
    child.BindSingle<Missing>();
    child.Resolve<NeedsMissing>();
    // A single "new" and no "delete": the failed attempt stopped at the missing parameter, before
    // NeedsMissing was constructed.
    EXPECT_EQ(Journal(), (Events{"new NeedsMissing", "NeedsMissing"}));
}

struct Flaky {
    static inline int failuresLeft = 0;
    Flaky() { Note("new Flaky"); }
    ~Flaky() { Note("delete Flaky"); }
    void Construct(Service&) {
        // The counter drops on every call, thrown or not: set to 1, the first call throws and
        // leaves 0, the second passes and leaves -1. It is static and outlives the instances, so a
        // test sets it before use.
        if (failuresLeft-- > 0) {
            throw std::runtime_error("not yet");
        }
    }
};

TEST_F(ContainerTest, InstanceWhoseConstructThrowsIsDiscardedAndMadeAfreshNextTime) {
    Container container;
    container.BindSingle<Service>();
    container.BindSingle<Flaky>();
    Flaky::failuresLeft = 1;

    // The exception comes from Construct itself and arrives with its own type, not wrapped in an
    // InjectionError.
    EXPECT_THROW(container.Resolve<Flaky>(), std::runtime_error);
    Flaky& flaky = container.Resolve<Flaky>();
    EXPECT_EQ(&container.Resolve<Flaky>(), &flaky);
    // The instance that failed is deleted at once, and the next request constructs another, which
    // is then kept.
    EXPECT_EQ(Journal(), (Events{"new Flaky", "delete Flaky", "new Flaky"}));
}

TEST_F(ContainerTest, OneTypeBoundTwiceInOneContainerCannotBeResolvedAlone) {
    Container container;
    container.BindSingle<Step<1>, IStep>();
    container.BindSingle<Step<2>, IStep>();
    EXPECT_NE(ErrorOf([&] { container.Resolve<IStep>(); }).find("is bound 2 times"), std::string::npos);
    // The same two bindings are no problem for ResolveAll; only a request for a single IStep is
    // ambiguous.
    EXPECT_EQ(container.ResolveAll<IStep>().size(), 2u);
}

// Takes Service and Config through the constructor and Owned through Construct. The owned pointer
// stays null until Construct runs, which tells the two steps apart.
struct Built {
    using ConstructorArguments = std::tuple<Service&, const Config&>;
    Built(Service& givenService, const Config& givenConfig) : service(&givenService), config(&givenConfig) {}
    void Construct(Owned& given) { owned = &given; }
    Service* service;
    const Config* config;
    Owned* owned = nullptr;
};

TEST_F(ContainerTest, InstantiateBuildsANewUnboundObjectWithBothKindsOfInjection) {
    Container container;
    Config config;
    container.BindSingle<Service>();
    container.BindInstance(config);
    container.BindSingle<Owned>();

    // The caller owns what Instantiate returns. Both pointers are declared after the container, so
    // they are destroyed before the collaborators they point to.
    const std::unique_ptr<Built> first = container.Instantiate<Built>();
    const std::unique_ptr<Built> second = container.Instantiate<Built>();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->service, &container.Resolve<Service>());
    EXPECT_EQ(first->config, &config);
    EXPECT_EQ(first->owned, &container.Resolve<Owned>());
    // Instantiate leaves no binding behind, so the type still cannot be resolved.
    EXPECT_EQ(container.TryResolve<Built>(), nullptr);
}

struct Authored {
    virtual ~Authored() = default;
};
struct RegisteredAuthored : Authored {
    using Super = Authored;
    Service* service = nullptr;
    void Construct(Service& given) { service = &given; }
};
struct UnregisteredAuthored : Authored {
    Service* service = nullptr;
    void Construct(Service& given) { service = &given; }
};

TEST_F(ContainerTest, InjectDynamicGoesThroughTheRegisteredInjector) {
    auto& registry = platform::InjectorRegistry::Shared();
    // The registry is shared by the process, so a registration outlasts this test. Registering the
    // same class again must return the injector already there.
    const auto injector = registry.RegisterInjectable<RegisteredAuthored>();
    EXPECT_EQ(registry.RegisterInjectable<RegisteredAuthored>(), injector);
    EXPECT_EQ(registry.Find(typeid(RegisteredAuthored)), injector);

    Container container;
    container.BindSingle<Service>();
    RegisteredAuthored byType;
    container.InjectDynamic(typeid(RegisteredAuthored), &byType);
    EXPECT_EQ(byType.service, &container.Resolve<Service>());

    RegisteredAuthored held;
    Authored& throughBase = held;
    // Only the base type is known here. Authored has a virtual destructor, so the object's real
    // class can be found at run time and its injector looked up.
    container.InjectDynamic(throughBase);
    EXPECT_EQ(held.service, &container.Resolve<Service>());

    UnregisteredAuthored unregistered;
    container.InjectDynamic(typeid(UnregisteredAuthored), &unregistered);
    // A class without a registered injector is passed over silently: no exception, and its
    // Construct does not run.
    EXPECT_EQ(unregistered.service, nullptr);
    EXPECT_THROW(container.InjectDynamic(typeid(RegisteredAuthored), nullptr), InjectionError);
}

}  // namespace
