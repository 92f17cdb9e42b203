/*
 * Checks a signal bus by subscribing member functions, firing values and comparing the resulting
 * log of calls with the exact sequence expected. The receivers write to one shared journal, so a
 * single comparison shows who ran, with what value and in what order. A signal type has to be
 * declared before it can be fired or subscribed to, which the fixture does for Ping and Pong. The
 * optional callbacks in Receiver let a test change the bus, fire again or throw while a fire is
 * still being delivered. Further tests cover subscribers that die without unsubscribing, the
 * nesting limit, the observer hook and the recorder.
 */
#include "platform/signals/SignalBus.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "support/LogCapture.h"
#include "support/SignalRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace {

using platform::SignalBus;
using platform::SignalError;
using testing::ElementsAre;
using testing::HasSubstr;

struct Ping {
    int value = 0;
};
struct Pong {
    int value = 0;
};
// Left out of the fixture's Declare calls; the misuse and unsubscribe tests depend on the bus not
// knowing this type.
struct NeverDeclared {};

// Who ran, in order: "name:value".
using Journal = std::vector<std::string>;

// A plain subscriber (like a service) with an optional extra action per signal.
struct Receiver {
    Receiver(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}

    // Writes its entry before running the extra action, so whatever a nested fire logs comes after
    // this handler's own line, and a handler that removes itself still shows up for that fire.
    void OnPing(Ping signal) {
        journal.push_back(name + ":" + std::to_string(signal.value));
        if (onPing) {
            onPing(signal);
        }
    }
    // The "&" in the entry tells the two Ping handlers of one receiver apart: "a&:7" came through
    // here, "a:7" through OnPing.
    void OnPingByReference(const Ping& signal) { journal.push_back(name + "&:" + std::to_string(signal.value)); }
    void OnPong(Pong signal) {
        journal.push_back(name + ":pong" + std::to_string(signal.value));
        if (onPong) {
            onPong(signal);
        }
    }

    std::string name;
    // Held by reference, so the journal must outlive the receiver.
    Journal& journal;
    std::function<void(Ping)> onPing;
    std::function<void(Pong)> onPong;
};

// Subscribers that are engine objects, so the bus checks that they are alive.
class ObjectReceiver : public platform::Object {
public:
    explicit ObjectReceiver(Journal& journal) : _journal(journal) {}
    void OnPing(Ping signal) { _journal.push_back("object:" + std::to_string(signal.value)); }

private:
    Journal& _journal;
};

class ReceiverComponent : public platform::Component {
public:
    ReceiverComponent(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
    void OnPing(Ping signal) { _journal.push_back(_name + ":" + std::to_string(signal.value)); }

private:
    std::string _name;
    Journal& _journal;
};

class SignalBusTest : public testing::Test {
protected:
    SignalBusTest() {
        bus.Declare<Ping>();
        bus.Declare<Pong>();
    }

    SignalBus bus;
    // Stands before the receivers because they bind to it: members are built in declaration order
    // and destroyed in reverse, so the journal outlives all four.
    Journal journal;
    Receiver a{"a", journal};
    Receiver b{"b", journal};
    Receiver c{"c", journal};
    Receiver d{"d", journal};
};

TEST_F(SignalBusTest, HandlersRunInSubscriptionOrderWithTheFiredValue) {
    // Subscribes b before a, so an order taken from names or from the receivers' positions in the
    // fixture would fail the check.
    bus.Subscribe(b, &Receiver::OnPing);
    bus.Subscribe(a, &Receiver::OnPingByReference);
    bus.Subscribe(c, &Receiver::OnPing);

    bus.Fire(Ping{7});
    bus.Fire(Ping{8});

    EXPECT_THAT(journal, ElementsAre("b:7", "a&:7", "c:7", "b:8", "a&:8", "c:8"));
}

TEST_F(SignalBusTest, HandlerIsIdentifiedByObjectAndMethod) {
    bus.Subscribe(a, &Receiver::OnPing);
    bus.Subscribe(a, &Receiver::OnPingByReference);
    bus.Subscribe(b, &Receiver::OnPing);

    // Neither the object nor the method alone may decide what is removed: a's other method and b's
    // OnPing must both survive.
    bus.Unsubscribe(a, &Receiver::OnPing);
    bus.Fire(Ping{1});

    EXPECT_THAT(journal, ElementsAre("a&:1", "b:1"));
}

TEST_F(SignalBusTest, SubscribingTheSameHandlerTwiceThrows) {
    bus.Subscribe(a, &Receiver::OnPing);

    try {
        bus.Subscribe(a, &Receiver::OnPing);
        // Reached when Subscribe does not throw. The catch takes only a SignalError, so this
        // failure cannot be mistaken for the expected error.
        FAIL() << "expected a SignalError";
    } catch (const SignalError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Ping"));
        EXPECT_THAT(error.what(), HasSubstr("already subscribed"));
    }

    // Once removed, the same handler may come back, and runs once.
    bus.Unsubscribe(a, &Receiver::OnPing);
    bus.Subscribe(a, &Receiver::OnPing);
    bus.Fire(Ping{1});
    EXPECT_THAT(journal, ElementsAre("a:1"));
}

TEST_F(SignalBusTest, UndeclaredSignalIsAnErrorToFireOrSubscribe) {
    struct Late {
        void On(NeverDeclared) {}
    } late;
    // Pairs the verb the error message must contain with the call that provokes it, so "fire"
    // expects "cannot fire ". The lambdas capture by reference and run while the bus and the
    // receiver are still in scope.
    const std::vector<std::pair<std::string, std::function<void()>>> misuses = {
        {"fire", [&] { bus.Fire(NeverDeclared{}); }},
        {"subscribe to", [&] { bus.Subscribe(late, &Late::On); }},
    };

    for (const auto& [action, misuse] : misuses) {
        SCOPED_TRACE(action);
        try {
            misuse();
            FAIL() << "expected a SignalError";
        } catch (const SignalError& error) {
            EXPECT_THAT(error.what(), HasSubstr("cannot " + action + " "));
            EXPECT_THAT(error.what(), HasSubstr("NeverDeclared"));
            EXPECT_THAT(error.what(), HasSubstr("Declare"));
        }
    }
    // The refused calls must not have declared the type as a side effect.
    EXPECT_FALSE(bus.IsDeclared<NeverDeclared>());
    EXPECT_TRUE(bus.IsDeclared<Ping>());
}

TEST_F(SignalBusTest, DeclaredSignalWithoutSubscribersFiresSilently) {
    // Starts capturing before the first fire, so a warning about a signal without listeners would
    // be caught by the last check.
    const testing_support::LogCapture log;

    EXPECT_NO_THROW(bus.Fire(Ping{1}));
    // Declaring again keeps what is subscribed.
    bus.Subscribe(a, &Receiver::OnPing);
    bus.Declare<Ping>();
    bus.Fire(Ping{2});

    EXPECT_THAT(journal, ElementsAre("a:2"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SignalBusTest, UnsubscribingAnAbsentHandlerDoesNothing) {
    bus.Subscribe(a, &Receiver::OnPing);
    struct Late {
        void On(NeverDeclared) {}
    } late;

    bus.Unsubscribe(b, &Receiver::OnPing);               // never subscribed
    bus.Unsubscribe(a, &Receiver::OnPingByReference);    // another method of a subscribed object
    bus.Unsubscribe(late, &Late::On);                    // a signal nobody declared
    bus.Unsubscribe(a, &Receiver::OnPing);
    bus.Unsubscribe(a, &Receiver::OnPing);               // already removed
    // b was unsubscribed above before it ever subscribed; that earlier call must not block or
    // cancel this subscription.
    bus.Subscribe(b, &Receiver::OnPing);
    bus.Fire(Ping{1});

    EXPECT_THAT(journal, ElementsAre("b:1"));
}

TEST_F(SignalBusTest, HandlerRemovingItselfStillLetsLaterHandlersRunAndMissesTheNextFire) {
    // With four handlers, a removal that shifted the list under the running loop would show: c
    // would move into b's place and be stepped over, losing "c:1".
    b.onPing = [&](Ping) { bus.Unsubscribe(b, &Receiver::OnPing); };
    bus.Subscribe(a, &Receiver::OnPing);
    bus.Subscribe(b, &Receiver::OnPing);
    bus.Subscribe(c, &Receiver::OnPing);
    bus.Subscribe(d, &Receiver::OnPing);

    bus.Fire(Ping{1});
    bus.Fire(Ping{2});

    EXPECT_THAT(journal, ElementsAre("a:1", "b:1", "c:1", "d:1", "a:2", "c:2", "d:2"));
}

TEST_F(SignalBusTest, HandlerRemovedDuringFireIsNotCalled) {
    // b removes one handler that already ran (a) and one still to come (c).
    b.onPing = [&](Ping) {
        // On the second fire a and c are already gone, so both calls rely on unsubscribing an
        // absent handler being harmless.
        bus.Unsubscribe(a, &Receiver::OnPing);
        bus.Unsubscribe(c, &Receiver::OnPing);
    };
    bus.Subscribe(a, &Receiver::OnPing);
    bus.Subscribe(b, &Receiver::OnPing);
    bus.Subscribe(c, &Receiver::OnPing);
    bus.Subscribe(d, &Receiver::OnPing);

    bus.Fire(Ping{1});
    bus.Fire(Ping{2});

    EXPECT_THAT(journal, ElementsAre("a:1", "b:1", "d:1", "b:2", "d:2"));
}

TEST_F(SignalBusTest, HandlerAddedDuringFireRunsFromTheNextFire) {
    // a adds c on the first fire; b removes itself and subscribes again, which
    // must not make it run twice in one fire.
    a.onPing = [&](Ping signal) {
        // Without this check the second fire would subscribe c again and throw.
        if (signal.value == 1) {
            bus.Subscribe(c, &Receiver::OnPing);
        }
    };
    b.onPing = [&](Ping) {
        bus.Unsubscribe(b, &Receiver::OnPing);
        bus.Subscribe(b, &Receiver::OnPing);
    };
    bus.Subscribe(a, &Receiver::OnPing);
    bus.Subscribe(b, &Receiver::OnPing);

    bus.Fire(Ping{1});
    bus.Fire(Ping{2});

    // During the first fire a adds c, then b leaves and rejoins behind it, so the list becomes a,
    // c, b. That is why "c:2" precedes "b:2".
    EXPECT_THAT(journal, ElementsAre("a:1", "b:1", "a:2", "c:2", "b:2"));
}

TEST_F(SignalBusTest, NestedFireIsDeliveredInFullBeforeTheOuterContinues) {
    a.onPing = [&](Ping signal) { bus.Fire(Pong{signal.value * 10}); };
    bus.Subscribe(a, &Receiver::OnPing);
    bus.Subscribe(b, &Receiver::OnPong);
    testing_support::SignalRecorder recorder(bus);
    recorder.Listen<Pong>();
    bus.Subscribe(c, &Receiver::OnPing);
    // Listens to Ping last, so its Ping entry is made after the nested Pong has been delivered.
    // The recorded order is therefore Pong, Ping although Ping was fired first.
    recorder.Listen<Ping>();

    bus.Fire(Ping{1});

    EXPECT_THAT(journal, ElementsAre("a:1", "b:pong10", "c:1"));
    EXPECT_THAT(recorder.Order(), ElementsAre("Pong", "Ping"));
}

TEST_F(SignalBusTest, SameSignalFiredFromItsHandlerIsDeliveredInFullFirst) {
    // The inner fire removes c before it runs; the outer fire, still holding its
    // own place in the list, must skip c too and reach nobody twice.
    a.onPing = [&](Ping signal) {
        // Only value 1 fires again; without the check the inner Ping{2} would set off another one
        // until the nesting limit was hit.
        if (signal.value == 1) {
            bus.Fire(Ping{2});
        }
    };
    b.onPing = [&](Ping signal) {
        if (signal.value == 2) {
            bus.Unsubscribe(c, &Receiver::OnPing);
        }
    };
    bus.Subscribe(a, &Receiver::OnPing);
    bus.Subscribe(b, &Receiver::OnPing);
    bus.Subscribe(c, &Receiver::OnPing);
    bus.Subscribe(d, &Receiver::OnPing);

    bus.Fire(Ping{1});
    bus.Fire(Ping{3});

    // Fire 1 reaches a, whose inner fire runs a, b and d with 2, b dropping c on the way. The
    // outer fire then goes on with b and d. Fire 3 finds a, b and d.
    EXPECT_THAT(journal, ElementsAre("a:1", "a:2", "b:2", "d:2", "b:1", "d:1", "a:3", "b:3", "d:3"));
}

// Each N gives a distinct type, so one template supplies as many new signals as a test needs.
template <int N>
struct Fresh {};

TEST_F(SignalBusTest, HandlerMayDeclareSignalsDuringFire) {
    // Declaring types the bus has never seen grows its table under the running fire.
    a.onPing = [&](Ping) { [&]<int... N>(std::integer_sequence<int, N...>) {
                               (bus.Declare<Fresh<N>>(), ...);
                           }(std::make_integer_sequence<int, 40>{}); };
    bus.Subscribe(a, &Receiver::OnPing);
    bus.Subscribe(b, &Receiver::OnPing);

    bus.Fire(Ping{1});

    EXPECT_THAT(journal, ElementsAre("a:1", "b:1"));
    // 39 is the last index of the sequence, so finding it shows that the declarations ran to the
    // end.
    EXPECT_TRUE(bus.IsDeclared<Fresh<39>>());
}

TEST_F(SignalBusTest, SubscriberObjectWhoseDestructionWasRequestedIsSkipped) {
    // Destruction is only requested here: both components stay in memory until
    // the end of the frame, which never comes in this test.
    platform::World world;
    platform::GameObject& holder = world.CreateScene("level").SpawnObject("holder");
    auto& early = holder.AddComponent<ReceiverComponent>("early", journal);
    auto& late = holder.AddComponent<ReceiverComponent>("late", journal);
    // Sits between early and late in the list, so late is marked for destruction after the fire
    // has begun but before its turn. The second fire makes the same request again.
    a.onPing = [&](Ping) { platform::GameObject::Destroy(late); };
    bus.Subscribe(early, &ReceiverComponent::OnPing);
    bus.Subscribe(a, &Receiver::OnPing);
    bus.Subscribe(late, &ReceiverComponent::OnPing);
    bus.Subscribe(b, &Receiver::OnPing);

    bus.Fire(Ping{1});
    platform::GameObject::Destroy(early);
    bus.Fire(Ping{2});

    EXPECT_THAT(journal, ElementsAre("early:1", "a:1", "b:1", "a:2", "b:2"));
}

TEST_F(SignalBusTest, ObjectFreedWithoutUnsubscribingIsNeverReachedAndItsAddressCanSubscribeAgain) {
    // The optional puts the second object at the first one's address.
    // The stale entry is still listed when the newcomer subscribes.
    std::optional<ObjectReceiver> receiver;
    receiver.emplace(journal);
    bus.Subscribe(*receiver, &ObjectReceiver::OnPing);
    receiver.reset();
    receiver.emplace(journal);
    // Comparing addresses alone would take the newcomer for the old subscriber and refuse it as a
    // duplicate. The single "object:1" also shows that the stale entry does not deliver to the
    // object now living there.
    bus.Subscribe(*receiver, &ObjectReceiver::OnPing);
    bus.Fire(Ping{1});

    receiver.reset();
    bus.Fire(Ping{2});

    EXPECT_THAT(journal, ElementsAre("object:1"));
}

TEST_F(SignalBusTest, ExceptionFromHandlerPropagatesAndBusStaysUsable) {
    // The throw comes from a nested fire, after a removal made during it.
    a.onPing = [&](Ping signal) {
        if (signal.value == 1) {
            bus.Fire(Pong{1});
        }
    };
    b.onPong = [&](Pong) {
        bus.Unsubscribe(b, &Receiver::OnPong);
        throw std::runtime_error("handler failed");
    };
    bus.Subscribe(a, &Receiver::OnPing);
    bus.Subscribe(c, &Receiver::OnPing);
    bus.Subscribe(b, &Receiver::OnPong);
    bus.Subscribe(d, &Receiver::OnPong);

    EXPECT_THROW(bus.Fire(Ping{1}), std::runtime_error);
    bus.Fire(Ping{2});
    bus.Fire(Pong{3});

    // The exception leaves both fires, so neither c nor d sees value 1. Ping{2} stops short of the
    // nested fire and reaches a and c; Pong{3} finds d alone, since b's removal held despite the
    // throw.
    EXPECT_THAT(journal, ElementsAre("a:1", "b:pong1", "a:2", "c:2", "d:pong3"));
    // The unwound fires no longer count towards the nesting limit.
    int depth = 0;
    d.onPong = [&](Pong) {
        // The first fire brings depth to 1 and each nested one adds 1, so the chain stops at
        // exactly MaxNestedFires, which is still allowed. One level left over from the earlier
        // exception would make the last fire throw.
        if (++depth < SignalBus::MaxNestedFires) {
            bus.Fire(Pong{});
        }
    };
    EXPECT_NO_THROW(bus.Fire(Pong{}));
    EXPECT_EQ(depth, SignalBus::MaxNestedFires);
}

TEST_F(SignalBusTest, FiresNestedPastSixtyFourAreReportedAsALoop) {
    int runs = 0;
    a.onPing = [&](Ping) { bus.Fire(Pong{}); };
    b.onPong = [&](Pong) {
        ++runs;
        bus.Fire(Ping{});
    };
    bus.Subscribe(a, &Receiver::OnPing);
    bus.Subscribe(b, &Receiver::OnPong);

    try {
        bus.Fire(Ping{});
        FAIL() << "expected a SignalError";
    } catch (const SignalError& error) {
        EXPECT_THAT(error.what(), HasSubstr("possible infinite signal loop"));
        EXPECT_THAT(error.what(), HasSubstr("Ping"));  // the 65th fire, the one refused
    }
    // Ping and Pong alternate, Ping taking the odd fires. Of the 64 accepted, 32 are Pong, so b
    // runs 32 times, and fire 65 is a Ping again.
    EXPECT_EQ(runs, SignalBus::MaxNestedFires / 2);

    // The bus recovers: the loop broken, the same signals deliver normally.
    bus.Unsubscribe(b, &Receiver::OnPong);
    // The loop left many entries behind. a still fires Pong after this, but with b removed nobody
    // logs it.
    journal.clear();
    bus.Fire(Ping{5});
    EXPECT_THAT(journal, ElementsAre("a:5"));
}

TEST_F(SignalBusTest, ObserverSeesEachFireOnceBeforeDelivery) {
    struct Observer : platform::FireObserver {
        void OnFire(std::type_index type, const void* signal) override {
            // The signal arrives as an untyped pointer, so its type must be checked before the
            // cast. Anything but Ping is read as Pong, which holds while this test fires just
            // those two.
            const int value = type == typeid(Ping) ? static_cast<const Ping*>(signal)->value
                                                   : static_cast<const Pong*>(signal)->value;
            seen.push_back(std::string(type == typeid(Ping) ? "ping" : "pong") + std::to_string(value));
        }
        std::vector<std::string> seen;
    } observer;
    a.onPing = [&](Ping) {
        // Writes into the observer's own list, so the order of observing and delivering can be
        // compared directly.
        observer.seen.push_back("a");
        bus.Fire(Pong{2});
    };
    bus.Subscribe(a, &Receiver::OnPing);
    // A second Ping subscriber: if the observer were told once per handler, "ping1" would appear
    // twice.
    bus.Subscribe(b, &Receiver::OnPing);
    bus.SetObserver(&observer);

    bus.Fire(Ping{1});
    bus.SetObserver(nullptr);
    bus.Fire(Ping{3});

    // The last fires ran unobserved.
    EXPECT_THAT(observer.seen, ElementsAre("ping1", "a", "pong2", "a"));
}

TEST(SignalRecorder, RecordsValuesInFireOrderAndStopsListeningWhenDestroyed) {
    SignalBus bus;
    bus.Declare<Ping>();
    bus.Declare<Pong>();
    {
        testing_support::SignalRecorder recorder(bus);
        // Asks for Ping twice on purpose; the count of 2 after two Ping fires shows that the
        // repeat does not record each one double.
        recorder.Listen<Ping>().Listen<Pong>().Listen<Ping>();
        bus.Fire(Ping{1});
        bus.Fire(Pong{2});
        bus.Fire(Ping{3});

        EXPECT_EQ(recorder.Count<Ping>(), 2u);
        EXPECT_EQ(recorder.All<Ping>().front().value, 1);
        EXPECT_EQ(recorder.Last<Ping>().value, 3);
        EXPECT_EQ(recorder.Last<Pong>().value, 2);
        EXPECT_THAT(recorder.Order(), ElementsAre("Ping", "Pong", "Ping"));
        recorder.Clear();
        // With the records cleared there is no last value to return, so this throws instead of
        // handing back a default.
        EXPECT_THROW(recorder.Last<Ping>(), std::logic_error);
    }
    // The recorder is gone; a fire must not reach it.
    EXPECT_NO_THROW(bus.Fire(Ping{4}));
    Journal journal;
    Receiver a("a", journal);
    bus.Subscribe(a, &Receiver::OnPing);
    bus.Fire(Ping{5});
    EXPECT_THAT(journal, ElementsAre("a:5"));
}

}  // namespace
