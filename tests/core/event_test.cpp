/*
 * Tests the listener list of Event by what a raise leaves behind. Listeners write their name, the
 * method and what they received into the Args that travels with the raise, so one vector shows who
 * ran and in which order. The raise helper makes a fresh Source and Args for its one raise, so its
 * log holds that raise alone. The tests compare such logs after subscribing, unsubscribing,
 * copying, and changing the list from inside a running raise.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/event.h"

namespace kel {
namespace {

struct Source {
    std::string name;
};

struct Args {
    std::vector<std::string> calls;  // who was called, in order
    std::vector<const Args*> seen;   // the args object each listener got
    int value = 0;
};

using TestEvent = Event<Source, Args>;

struct Listener {
    std::string name;

    void first(Source& s, Args& a) { record("first", s, a); }
    void second(Source& s, Args& a) { record("second", s, a); }
    // Adds one to the value and notes the value it found.
    void bump(Source&, Args& a) {
        // The value is noted before it goes up: a bump that finds 10 logs "a.bump@10" and leaves
        // 11 for the next listener.
        a.calls.push_back(name + ".bump@" + std::to_string(a.value));
        a.seen.push_back(&a);
        ++a.value;
    }

private:
    void record(const char* method, Source& s, Args& a) {
        // The entry reads name.method<source, for example "b.first<src", so a wrong target, method
        // or source shows up in the comparison.
        a.calls.push_back(name + "." + method + "<" + s.name);
        a.seen.push_back(&a);
    }
};

std::vector<std::string> raise(const TestEvent& e) {
    Source s{"src"};
    Args a;
    e.raise(s, a);
    return a.calls;
}

using Calls = std::vector<std::string>;

TEST(EventTest, RaiseCallsListenersInSubscriptionOrderWithOneArgsObject) {
    Listener a{"a"}, b{"b"}, c{"c"};
    TestEvent e;
    e.subscribe(&a, &Listener::bump);
    e.subscribe(&b, &Listener::first);
    e.subscribe(&c, &Listener::bump);
    e.subscribe(&a, &Listener::second);

    Source s{"src"};
    Args args;
    args.value = 10;
    e.raise(s, args);
    // The second bump finds 11, not 10, because both work on the caller's args; two bumps take 10
    // to 12.
    EXPECT_EQ(args.calls, (Calls{"a.bump@10", "b.first<src", "c.bump@11", "a.second<src"}));
    EXPECT_EQ(args.value, 12);
    ASSERT_EQ(args.seen.size(), 4u);
    for (const Args* p : args.seen) EXPECT_EQ(p, &args);
}

TEST(EventTest, ASecondSubscriptionIsASecondCall) {
    Listener a{"a"};
    TestEvent e;
    e.subscribe(&a, &Listener::first);
    e.subscribe(&a, &Listener::first);
    EXPECT_EQ(e.size(), 2u);
    EXPECT_EQ(raise(e), (Calls{"a.first<src", "a.first<src"}));
}

TEST(EventTest, UnsubscribeRemovesTheLastEqualEntry) {
    Listener a{"a"}, b{"b"};
    TestEvent e;
    e.subscribe(&a, &Listener::first);
    e.subscribe(&b, &Listener::first);
    e.subscribe(&a, &Listener::first);

    e.unsubscribe(&a, &Listener::first);
    // From a, b, a the last a goes, leaving a, b. Removing the first a would leave b, a, which
    // this order check would catch.
    EXPECT_EQ(raise(e), (Calls{"a.first<src", "b.first<src"}));
    e.unsubscribe(&a, &Listener::first);
    EXPECT_EQ(raise(e), (Calls{"b.first<src"}));
    e.unsubscribe(&a, &Listener::first);  // nothing left to remove
    EXPECT_EQ(raise(e), (Calls{"b.first<src"}));
    e.unsubscribe(&b, &Listener::first);
    EXPECT_TRUE(e.empty());
    EXPECT_TRUE(raise(e).empty());
}

TEST(EventTest, EntriesAreEqualOnlyWithTheSameTargetAndTheSameMethod) {
    Listener a{"a"}, b{"b"};
    TestEvent e;
    e.subscribe(&a, &Listener::first);
    e.subscribe(&a, &Listener::second);

    e.unsubscribe(&b, &Listener::first);   // same method, other target
    e.unsubscribe(&b, &Listener::second);
    e.unsubscribe(&a, &Listener::bump);    // same target, method never subscribed
    EXPECT_EQ(raise(e), (Calls{"a.first<src", "a.second<src"}));

    // The last entry of a is a.second, but only a.first is asked for.
    e.unsubscribe(&a, &Listener::first);
    EXPECT_EQ(raise(e), (Calls{"a.second<src"}));
}

TEST(EventTest, UnsubscribingFromAnEmptyEventDoesNothing) {
    Listener a{"a"};
    TestEvent e;
    e.unsubscribe(&a, &Listener::first);
    EXPECT_TRUE(e.empty());
    e.subscribe(&a, &Listener::first);
    EXPECT_EQ(raise(e), (Calls{"a.first<src"}));
}

TEST(EventTest, CopyStartsWithNoListenersAndLeavesTheOriginalAlone) {
    Listener a{"a"};
    TestEvent original;
    original.subscribe(&a, &Listener::first);

    TestEvent copy(original);
    EXPECT_TRUE(copy.empty());
    EXPECT_TRUE(raise(copy).empty());
    EXPECT_EQ(raise(original), (Calls{"a.first<src"}));

    // The copy's list is its own.
    copy.subscribe(&a, &Listener::second);
    EXPECT_EQ(raise(copy), (Calls{"a.second<src"}));
    EXPECT_EQ(raise(original), (Calls{"a.first<src"}));
}

// Changes the event it listens to while that event is being raised.
struct Meddler {
    TestEvent* event = nullptr;
    Listener* victim = nullptr;
    Listener* newcomer = nullptr;

    // Needs all three pointers set, since it uses them unchecked.
    void meddle(Source&, Args& a) {
        a.calls.push_back("meddle");
        event->unsubscribe(victim, &Listener::first);
        event->subscribe(newcomer, &Listener::first);
    }
};

TEST(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    Listener victim{"victim"}, newcomer{"newcomer"};
    TestEvent e;
    Meddler m{&e, &victim, &newcomer};
    e.subscribe(&m, &Meddler::meddle);
    e.subscribe(&victim, &Listener::first);

    // The raise works through the list as it stood at its start: victim still gets its call after
    // meddle removed it, and newcomer has to wait for the next raise.
    EXPECT_EQ(raise(e), (Calls{"meddle", "victim.first<src"}));
    // meddle ran again here: victim is gone already, a second newcomer joins.
    EXPECT_EQ(raise(e), (Calls{"meddle", "newcomer.first<src"}));
    // The list is now meddle and two newcomers. The second newcomer joined during the last raise
    // and so is missing from its log.
    EXPECT_EQ(e.size(), 3u);
}

}  // namespace
}  // namespace kel
