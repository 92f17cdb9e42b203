/*
 * Gives the animation tests a world and a record of the clip events fired in it. The constructor
 * installs a receiver with AnimationEvents; it turns an event into a line of text, stores that in
 * `events`, then passes the method name to `onEvent` if a test has set one.
 */
#pragma once

#include "platform/animation/AnimationEvents.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace animation_tests {

// A test world whose animation events are written as "method" or
// "method(argument)" lines into `events`.
class AnimationFixture : public ::testing::Test {
protected:
    AnimationFixture() {
        platform::AnimationEvents::SetReceiver(
            [this](platform::GameObject&, const std::string& method, const platform::EventArgument& argument) {
                events.push_back(method + ArgumentText(argument));
                if (onEvent) {
                    onEvent(method);
                }
            });
    }
    // The receiver captures `this`, so it has to go before the members it writes to are destroyed.
    ~AnimationFixture() override { platform::AnimationEvents::SetReceiver(nullptr); }

    static std::string ArgumentText(const platform::EventArgument& argument) {
        if (const int* number = std::get_if<int>(&argument)) {
            return "(" + std::to_string(*number) + ")";
        }
        if (const std::string* text = std::get_if<std::string>(&argument)) {
            return "(" + *text + ")";
        }
        return "";
    }

    testing_support::TestWorld test;
    std::vector<std::string> events;
    std::function<void(const std::string&)> onEvent;
};

}  // namespace animation_tests
