/*
 * Checks the order, identity and re-entrancy rules of events. Tests subscribe pairs of object and
 * method, raise the event and compare a shared string log that the handlers append to, so the log
 * shows who was called and when. Handlers that change subscriptions or raise again from inside a
 * call show that a raise works from the list as it stood at its start. The last test covers the
 * registry and its observer.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventRegistry.h"

namespace engine {
namespace {

// Holds the log by pointer, so several listeners write to one list in call order.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void On(int v) { log->push_back(name + ":" + std::to_string(v)); }
    void Other(int v) { log->push_back(name + "-other:" + std::to_string(v)); }
};

TEST(EventTest, HandlersRunInSubscriptionOrderAndIdentityIsObjectAndMethod) {
    Event<int> e{"Test.Order"};
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    e.Add(&b, &Listener::On);
    e.Add(&a, &Listener::On);
    e.Add(&a, &Listener::Other);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1", "a:1", "a-other:1"}));

    log.clear();
    e.Remove(&a, &Listener::On);  // only that pair goes
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a-other:2"}));
    // The listeners are declared after the event and so are destroyed before it; clearing drops
    // their subscriptions while they still exist.
    e.Clear();
}

TEST(EventTest, AddingTwiceNeedsTwoRemovalsAndRemovingAbsentDoesNothing) {
    Event<int> e{"Test.Twice"};
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    e.Remove(&a, &Listener::On);
    e.Add(&a, &Listener::On);
    e.Add(&a, &Listener::On);
    // b was never added, so this must leave both of a's entries in place.
    e.Remove(&b, &Listener::On);
    e.Raise(1);
    EXPECT_EQ(log.size(), 2u);
    e.Remove(&a, &Listener::On);
    EXPECT_EQ(e.HandlerCount(), 1u);
    e.Remove(&a, &Listener::On);
    EXPECT_EQ(e.HandlerCount(), 0u);
    e.Raise(3);  // empty: nothing happens
    EXPECT_EQ(log.size(), 2u);
}

// Subscribes and unsubscribes others from inside a raise; the raise in progress must not see it.
struct Mutator {
    Event<int>* e;
    Listener* victim;
    Listener* newcomer;
    std::vector<std::string>* log;
    void On(int v) {
        log->push_back("mutator:" + std::to_string(v));
        e->Remove(victim, &Listener::On);
        e->Add(newcomer, &Listener::On);
    }
};

TEST(EventTest, RaiseCallsASnapshotTakenWhenItBegins) {
    Event<int> e{"Test.Snapshot"};
    std::vector<std::string> log;
    Listener victim{&log, "victim"}, newcomer{&log, "newcomer"};
    Mutator m{&e, &victim, &newcomer, &log};
    e.Add(&m, &Mutator::On);
    e.Add(&victim, &Listener::On);
    e.Raise(1);
    // victim is still called although already removed, so an object must outlive the raise in
    // progress even after it is unsubscribed.
    EXPECT_EQ(log, (std::vector<std::string>{"mutator:1", "victim:1"}));
    log.clear();
    e.Remove(&m, &Mutator::On);
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"newcomer:2"}));
    e.Clear();
}

// Changes the handlers, then raises the same event again from inside its raise.
struct Reraiser {
    Event<int>* e;
    Listener* victim;
    Listener* newcomer;
    std::vector<std::string>* log;
    void On(int v) {
        log->push_back("reraiser:" + std::to_string(v));
        // Stops the recursion: the inner raise passes 2 and reaches this handler again.
        if (v != 1) return;
        e->Remove(victim, &Listener::On);
        e->Add(newcomer, &Listener::On);
        e->Raise(2);
    }
};

TEST(EventTest, ARaiseInsideARaiseSeesTheChangesMadeBeforeItTheOuterOneDoesNot) {
    Event<int> e{"Test.Reraise"};
    std::vector<std::string> log;
    Listener victim{&log, "victim"}, newcomer{&log, "newcomer"};
    Reraiser r{&e, &victim, &newcomer, &log};
    e.Add(&r, &Reraiser::On);
    e.Add(&victim, &Listener::On);
    e.Raise(1);
    // The outer raise holds reraiser and victim. The inner one starts after the change and holds
    // reraiser and newcomer; once it returns, the outer one resumes with victim:1.
    EXPECT_EQ(log,
              (std::vector<std::string>{"reraiser:1", "reraiser:2", "newcomer:2", "victim:1"}));
    EXPECT_EQ(e.HandlerCount(), 2u);
    log.clear();
    e.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"reraiser:3", "newcomer:3"}));
    e.Clear();
    EXPECT_EQ(e.HandlerCount(), 0u);
}

struct Nester {
    Event<int>* inner;
    std::vector<std::string>* log;
    void Outer(int v) {
        log->push_back("outer-begin");
        // Runs the inner handlers before returning, so their entries fall between the two log
        // lines.
        inner->Raise(v + 1);
        log->push_back("outer-end");
    }
};

TEST(EventTest, NestedRaisesRunInsideTheOuterOne) {
    Event<int> outer{"Test.Outer"}, inner{"Test.Inner"};
    std::vector<std::string> log;
    Nester n{&inner, &log};
    Listener l{&log, "inner"};
    outer.Add(&n, &Nester::Outer);
    inner.Add(&l, &Listener::On);
    outer.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner:2", "outer-end"}));
    outer.Clear();
    inner.Clear();
}

struct Recorder : RaiseObserver {
    std::vector<std::string> lines;
    // args is a callable that yields the arguments as a JSON array, here [3,0.5], when the
    // observer asks for them.
    void OnRaise(const EventBase& e, FunctionRef<nlohmann::json()> args) override {
        lines.push_back(std::string(e.Name()) + args().dump());
    }
};

TEST(EventTest, RegistryKnowsEveryEventAndTheObserverSeesRaisesWithoutHandlers) {
    Event<int, float> e{"Test.Registry"};
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Event<int> f{"Test.Registry2"};
    f.Add(&a, &Listener::On);
    // Both events exist, but only the one with a handler may be listed, and just once.
    const auto nonEmpty = EventRegistry::NonEmpty();
    EXPECT_EQ(std::count(nonEmpty.begin(), nonEmpty.end(), "Test.Registry2"), 1);
    EXPECT_EQ(std::count(nonEmpty.begin(), nonEmpty.end(), "Test.Registry"), 0);

    Recorder recorder;
    EventRegistry::SetObserver(&recorder);
    e.Raise(3, 0.5f);
    // The registry keeps the pointer between calls, so it must be reset before the local recorder
    // goes away.
    EventRegistry::SetObserver(nullptr);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Test.Registry[3,0.5]"}));
    f.Clear();
}

}  // namespace
}  // namespace engine
