/*
 * Pins down how a signal behaves when its listeners change around it: connecting, disconnecting,
 * dying or destroying the emitter, also in the middle of an emission. Listeners append to a log or
 * bump a counter captured by reference, and the expected value is compared once the emissions are
 * over. Order matters in the logs, since they show who was called and also when.
 */
#include "engine/scene/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fellnest {
namespace {

// "a1x": who was called, with what. Appended piecewise, since GCC 12 at -O3 misreads
// concatenations of literals and strings (-Wrestrict).
std::string tag(char who, int v, std::string_view rest = {}) {
    // Parentheses pick the count-and-character constructor; braces would build a two-character
    // string of the byte 1 and `who`.
    std::string out(1, who);
    out += std::to_string(v);
    out += rest;
    return out;
}

// Deriving from Tracked lets a signal tie a connection to this object's lifetime.
struct Listener : Tracked {
    std::vector<int> got;
    void on_value(int v) { got.push_back(v); }
};

TEST(Signal, CallsListenersInConnectionOrderUntilDisconnected) {
    Signal<int, const std::string&> sig;
    std::vector<std::string> log;
    Connection a = sig.connect([&](int v, const std::string& s) { log.push_back(tag('a', v, s)); });
    ScopedConnection b = sig.connect([&](int v, const std::string& s) { log.push_back(tag('b', v, s)); });
    sig.emit(1, "x");
    a.disconnect();
    EXPECT_FALSE(a.connected());
    sig.emit(2, "y");
    {
        // Moving `b` hands over the duty to disconnect, so the end of this block ends the
        // connection and the third emission reaches nobody.
        ScopedConnection gone = std::move(b);
    }
    sig.emit(3, "z");
    EXPECT_EQ(log, (std::vector<std::string>{"a1x", "b1x", "b2y"}));
    EXPECT_EQ(sig.connection_count(), 0u);
}

TEST(Signal, ListenerDisconnectedDuringEmissionIsNotCalledAfterwards) {
    Signal<> sig;
    std::vector<char> log;
    // Declared ahead of the lambdas, which capture them by reference and read them only during
    // emission, when both have been assigned.
    Connection b, self;
    sig.connect([&] {
        log.push_back('a');
        b.disconnect();  // a later listener
    });
    b = sig.connect([&] { log.push_back('b'); });
    self = sig.connect([&] {
        log.push_back('s');
        self.disconnect();  // itself, while running
    });
    sig.connect([&] { log.push_back('d'); });
    sig.emit();
    sig.emit();
    EXPECT_EQ(log, (std::vector<char>{'a', 's', 'd', 'a', 'd'}));
}

TEST(Signal, ListenerConnectedDuringEmissionWaitsForTheNextEmission) {
    Signal<> sig;
    int late_calls = 0;
    bool added = false;
    sig.connect([&] {
        // The flag keeps the second emission from connecting yet another listener.
        if (!added) {
            added = true;
            sig.connect([&] { ++late_calls; });
        }
    });
    sig.emit();
    EXPECT_EQ(late_calls, 0);
    sig.emit();
    EXPECT_EQ(late_calls, 1);
}

TEST(Signal, BoundListenerEndsTheConnectionWhenItDies) {
    Signal<int> sig;
    auto first = std::make_unique<Listener>();
    auto second = std::make_unique<Listener>();
    Connection c1 = sig.connect(*first, &Listener::on_value);
    // The lambda holds a bare pointer, so the first argument is what binds the connection to the
    // listener's life.
    sig.connect(*second, [l = second.get()](int v) { l->on_value(v); });
    sig.emit(1);
    first.reset();
    EXPECT_FALSE(c1.connected());
    sig.emit(2);
    EXPECT_EQ(second->got, (std::vector<int>{1, 2}));
    EXPECT_EQ(sig.connection_count(), 1u);
}

TEST(Signal, ListenerDestroyedByAnEarlierListenerIsSkipped) {
    Signal<int> sig;
    auto victim = std::make_unique<Listener>();
    int after = 0;
    sig.connect([&](int) { victim.reset(); });
    sig.connect(*victim, &Listener::on_value);  // would touch freed memory if called
    sig.connect([&](int) { ++after; });
    sig.emit(5);
    EXPECT_EQ(victim, nullptr);
    EXPECT_EQ(after, 1);
}

TEST(Signal, DestroyedEmitterEndsItsConnections) {
    auto sig = std::make_unique<Signal<>>();
    Connection c = sig->connect([] {});
    ScopedConnection scoped = sig->connect([] {});
    EXPECT_TRUE(c.connected());
    sig.reset();
    EXPECT_FALSE(c.connected());
    EXPECT_FALSE(scoped.connected());
    c.disconnect();  // harmless after the signal is gone
}

TEST(Signal, EmitterDestroyedByItsOwnListenerStopsTheEmission) {
    auto sig = std::make_unique<Signal<>>();
    int later = 0;
    auto big = std::make_shared<std::vector<int>>(100, 7);
    // `big` is captured by copy, so reading it after the reset goes through the closure itself,
    // which must outlive the signal that held it.
    sig->connect([&, big] {
        sig.reset();  // destroys this very listener's signal (and the listener with it)
        EXPECT_EQ(big->size(), 100u) << "the running listener's captures stay alive";
    });
    sig->connect([&] { ++later; });
    // The signal dies while this call is still on the stack, so emit has to return without
    // touching its members again.
    sig->emit();
    EXPECT_EQ(sig, nullptr);
    EXPECT_EQ(later, 0);
}

TEST(Signal, ReentrantEmitRunsANestedEmissionThenTheOuterGoesOn) {
    Signal<int> sig;
    std::vector<std::string> log;
    sig.connect([&](int depth) {
        log.push_back(tag('a', depth));
        // Depth 1 does not emit, which ends the recursion; the nested a1 and b1 land before the
        // outer b0.
        if (depth == 0) sig.emit(1);
    });
    sig.connect([&](int depth) { log.push_back(tag('b', depth)); });
    sig.emit(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "b1", "b0"}));
}

TEST(Signal, OneShotRunsOnceEvenWhenItEmitsAgain) {
    Signal<> sig;
    int once = 0, always = 0;
    // The connection must end before the callback runs, or the emission inside it would call the
    // callback again without end.
    Connection c = sig.connect_once([&] {
        ++once;
        sig.emit();
    });
    sig.connect([&] { ++always; });
    sig.emit();
    sig.emit();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 3);  // nested + outer + second emit
    EXPECT_FALSE(c.connected());
}

}  // namespace
}  // namespace fellnest
