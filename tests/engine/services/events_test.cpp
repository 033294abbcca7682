/*
 * Exercises an EventBroadcaster, which calls the listeners added under an event's name when that
 * name is broadcast. Listeners note their names in a shared list, and the tests compare that list
 * with the expected order of calls. Much of the care goes into changes made from inside a running
 * listener: removing, adding, clearing and broadcasting again.
 */
#include "engine/services/EventBroadcaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LogCapture.h"

namespace {

using eng::EventBroadcaster;
using eng::ListenerId;

class EventBroadcasterTest : public ::testing::Test {
protected:
  // Adds a listener that only writes its name into calls. The name is captured by value because
  // the argument is gone by the time the event is broadcast.
  ListenerId Record(const std::string& event, const std::string& name) {
    return events.AddListener(event, [this, name] { calls.push_back(name); });
  }

  EventBroadcaster events;
  std::vector<std::string> calls;
};

TEST_F(EventBroadcasterTest, CallsTheNamedEventsListenersInTheOrderAdded) {
  Record("gift", "first");
  Record("other", "elsewhere");
  Record("gift", "second");
  Record("gift", "third");

  events.Broadcast("gift");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
  events.Broadcast("gift");
  // Three calls from each of two broadcasts: listeners stay after they have been called.
  EXPECT_EQ(calls.size(), 6u);
}

TEST_F(EventBroadcasterTest, PassesTheArgumentToListenersThatTakeOne) {
  std::vector<int> received;
  events.AddListener("coins", [&](const std::any& value) {
    // A broadcast without an argument reaches the listener as an empty any, noted here as -1
    // because any_cast would throw on it.
    received.push_back(value.has_value() ? std::any_cast<int>(value) : -1);
  });
  Record("coins", "plain");

  events.Broadcast("coins", 10);
  events.Broadcast("coins");
  EXPECT_EQ(received, (std::vector<int>{10, -1}));
  EXPECT_EQ(calls, (std::vector<std::string>{"plain", "plain"}));
}

TEST_F(EventBroadcasterTest, ListenerRemovedDuringABroadcastIsNotCalledAnyMore) {
  // Captured by reference, since the id is known only after the remover has been added. The
  // remover has to come first in the order, or "later" would have run before its removal.
  ListenerId later = 0;
  events.AddListener("tick", [&] {
    calls.push_back("remover");
    events.RemoveListener(later);
  });
  later = Record("tick", "later");

  events.Broadcast("tick");
  events.Broadcast("tick");
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "remover"}));
}

TEST_F(EventBroadcasterTest, ListenerMayRemoveItselfWhileRunning) {
  ListenerId self = 0;
  std::string captured = "still alive";
  // Takes self by reference, to see the id assigned after AddListener returns, but holds a copy of
  // the string, so the string's life depends on the listener's.
  self = events.AddListener("once", [&, captured] {
    events.RemoveListener(self);
    calls.push_back(captured);  // its own captures must outlive the removal
  });
  Record("once", "next");

  events.Broadcast("once");
  events.Broadcast("once");
  EXPECT_EQ(calls, (std::vector<std::string>{"still alive", "next", "next"}));
}

TEST_F(EventBroadcasterTest, ListenerAddedDuringABroadcastWaitsForTheNextOne) {
  events.AddListener("grow", [&] {
    calls.push_back("adder");
    // Each run of the adder adds one more listener. The second broadcast therefore calls one
    // "added", while the one added during it waits.
    Record("grow", "added");
  });

  events.Broadcast("grow");
  EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
  events.Broadcast("grow");
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder", "added"}));
}

TEST_F(EventBroadcasterTest, CleanupDuringABroadcastStopsTheRest) {
  events.AddListener("end", [&] {
    calls.push_back("cleaner");
    // Drops the listeners of each event, not just of the one running: "other" stays silent below
    // as well.
    events.Cleanup();
  });
  Record("end", "after");
  Record("other", "other");

  events.Broadcast("end");
  events.Broadcast("other");
  EXPECT_EQ(calls, (std::vector<std::string>{"cleaner"}));
  EXPECT_EQ(events.ListenerCount("end"), 0u);
}

TEST_F(EventBroadcasterTest, NestedBroadcastsRunInside) {
  events.AddListener("outer", [&] {
    calls.push_back("outer");
    events.Broadcast("inner");
  });
  Record("inner", "inner");
  Record("outer", "outer 2");

  events.Broadcast("outer");
  // The inner broadcast finishes before the outer one moves on to its second listener.
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "outer 2"}));
}

TEST_F(EventBroadcasterTest, RemovingUnknownOrRemovedIdsIsHarmless) {
  const ListenerId id = Record("e", "x");
  events.RemoveListener(id);
  events.RemoveListener(id);
  // Neither 0 nor a number that was not handed out may disturb anything.
  events.RemoveListener(0);
  events.RemoveListener(12345);
  EXPECT_EQ(events.ListenerCount("e"), 0u);
}

TEST_F(EventBroadcasterTest, BroadcastNobodyHearsWarnsOncePerName) {
  eng::LogCapture log;
  events.Broadcast("MESSAGE_REWARDED_VIDEO_COMPLETE");
  events.Broadcast("MESSAGE_REWARDED_VIDEO_COMPLETE");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Events: no listener for \"MESSAGE_REWARDED_VIDEO_COMPLETE\""));
  // Counts lines of any level, so the second broadcast must add nothing at all.
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
