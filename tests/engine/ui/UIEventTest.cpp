/*
 * Checks the order in which listeners run, their removal by handle, and changes made to the list
 * while an invoke is under way.
 */
#include "engine/ui/UIEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(UIEventTest, ListenersRunInOrderWithOrWithoutTheArguments) {
    UIEvent<int> e;
    std::vector<std::string> log;
    e.AddListener([&](int v) { log.push_back(std::string("a").append(std::to_string(v))); });
    const auto b = e.AddListener([&] { log.push_back("b"); });
    e.AddListener([&](int v) { log.push_back(std::string("c").append(std::to_string(v))); });
    e.Invoke(1);
    e.RemoveListener(b);
    e.RemoveListener(b);  // already gone: nothing happens
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b", "c1", "a2", "c2"}));
}

TEST(UIEventTest, ARewiringListenerTakesEffectFromTheNextInvoke) {
    UIEvent<> onClick;
    int first = 0;
    int second = 0;
    onClick.AddListener([&] {
        ++first;
        // This removes the listener that is currently running, so the invoke must keep its own
        // copy alive. The second listener still runs from that copy, and the newly added one waits
        // for the next invoke.
        onClick.RemoveAllListeners();
        onClick.AddListener([&] { ++second; });
    });
    onClick.AddListener([&] { ++first; });
    onClick.Invoke();
    EXPECT_EQ(first, 2) << "the running invoke keeps its snapshot";
    EXPECT_EQ(second, 0);
    onClick.Invoke();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(onClick.ListenerCount(), 1u);
}

}  // namespace
}  // namespace engine
