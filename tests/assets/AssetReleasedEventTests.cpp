/*
 * Checks that one raise of a release event works from the subscribers present when it began, while
 * handlers add and remove subscriptions, the one still running included.
 */
#include "assets/AssetReleasedEvent.h"

#include "AssetsTestTypes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Services::Assets::AssetReleasedEvent;
using Services::Assets::IAssetInstance;

TEST(AssetReleasedEvent, RaiseWalksTheSubscribersAsTheyStoodInOrder) {
    assets_testing::TestEffect instance;
    AssetReleasedEvent& released = instance.OnReleased();
    std::vector<std::string> told;
    int first = 0, second = 0, third = 0, late = 0;
    released.Subscribe(&first, [&](IAssetInstance& which) {
        EXPECT_EQ(&instance, &which);
        told.push_back("first");
        released.Unsubscribe(&second);  // not told this time: it left before its turn
        // Added in mid-raise, so it is first told by the next raise.
        released.Subscribe(&late, [&](IAssetInstance&) { told.push_back("late"); });
    });
    released.Subscribe(&second, [&](IAssetInstance&) { told.push_back("second"); });
    released.Subscribe(&third, [&](IAssetInstance&) {
        told.push_back("third");
        released.Unsubscribe(&third);
    });

    released.Raise(instance);
    EXPECT_EQ((std::vector<std::string>{"first", "third"}), told);
    // Three subscribed, two left and one joined: 3 - 2 + 1 = 2.
    EXPECT_EQ(2u, released.SubscriberCount());

    told.clear();
    // The handler of first would subscribe &late again, and a key already present throws
    // std::logic_error.
    released.Unsubscribe(&first);
    released.Raise(instance);
    EXPECT_EQ(std::vector<std::string>{"late"}, told);
    EXPECT_THROW(released.Subscribe(&late, [](IAssetInstance&) {}), std::logic_error);
}

}  // namespace
