/*
 * Checks whom a signal calls, in what order, and what happens when listeners come or go while it
 * is being raised. Listeners append to a log, so both order and count show. Removals made during a
 * raise take effect at once, additions from the next raise on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/signal/signal.h"

namespace sk {
namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void Heard(int v) { log->push_back(name + std::to_string(v)); }
};

TEST(SignalTest, RaiseWithNoListenerDoesNothing) {
    Signal<int> s;
    s.Raise(1);
    EXPECT_EQ(s.listenerCount(), 0u);
}

TEST(SignalTest, DeliversInSubscriptionOrderAndUnsubscribesTheSameListener) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Signal<int> s;
    s.Subscribe(&a, &Listener::Heard);
    s.Subscribe(&b, &Listener::Heard);
    s.Subscribe(&a, &Listener::Heard);
    s.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
    log.clear();
    // Of the order a, b, a one a is left, so the next raise logs a2 once.
    s.Unsubscribe(&a, &Listener::Heard);  // one removal takes one subscription
    s.Unsubscribe(&b, &Listener::Heard);
    s.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2"}));
}

TEST(SignalTest, ListenersChangedDuringARaise) {
    Signal<> s;
    std::vector<std::string> log;
    // Declared before the lambda that captures it by reference; its real value is set only once
    // the second listener is connected.
    ConnectionId second = 0;
    s.Connect([&] {
        log.push_back("first");
        s.Disconnect(second);
        s.Connect([&] { log.push_back("added"); });
    });
    second = s.Connect([&] { log.push_back("second"); });
    s.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    s.Raise();
    // The first listener connects another one on this raise too, but that one waits, so "added"
    // appears once and not twice.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(SignalTest, ListenerMayRemoveItself) {
    Signal<> s;
    int calls = 0;
    ConnectionId self = 0;
    self = s.Connect([&] {
        ++calls;
        s.Disconnect(self);
    });
    s.Raise();
    s.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(SignalTest, NamedSignalsReportEachRaise) {
    std::vector<std::string> raised;
    SignalTrace::SetHook([&](std::string_view name) { raised.emplace_back(name); });
    Signal<> named("LevelStartedEvent");
    Signal<> unnamed;
    named.Raise();
    unnamed.Raise();
    named.Raise();
    // The hook is shared by all signals and refers to a local vector, so it must be cleared before
    // the test ends.
    SignalTrace::SetHook(nullptr);
    EXPECT_EQ(raised, (std::vector<std::string>{"LevelStartedEvent", "LevelStartedEvent"}));
}

}  // namespace
}  // namespace sk
