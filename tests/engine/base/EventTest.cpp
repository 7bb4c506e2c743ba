#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/OwnedEvent.h"

using engine::Event;
using engine::Subscription;

namespace {

// Records which handler ran with which argument.
struct Calls {
    std::vector<std::string> log;
    auto Handler(std::string name) {
        return [this, name](int v) { log.push_back(name + std::to_string(v)); };
    }
};

TEST(Event, CallsHandlersInSubscriptionOrderWithTheArguments) {
    Event<bool, float> event;
    std::vector<std::string> log;
    Subscription a = event.Subscribe(
        [&](bool on, float x) { log.push_back("a" + std::to_string(on) + std::to_string(int(x))); });
    Subscription b = event.Subscribe(
        [&](bool on, float x) { log.push_back("b" + std::to_string(on) + std::to_string(int(x))); });
    event.Invoke(true, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a13", "b13"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, SubscriptionUnsubscribesWhenResetOrDestroyed) {
    Event<int> event;
    Calls calls;
    Subscription kept = event.Subscribe(calls.Handler("kept"));
    {
        Subscription scoped = event.Subscribe(calls.Handler("scoped"));
        Subscription reset = event.Subscribe(calls.Handler("reset"));
        reset.Reset();
        reset.Reset();  // twice is harmless
        EXPECT_EQ(event.Count(), 2u);
        event.Invoke(1);
    }
    event.Invoke(2);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"kept1", "scoped1", "kept2"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, MovingASubscriptionMovesTheHandlersLifetime) {
    Event<int> event;
    Calls calls;
    Subscription first = event.Subscribe(calls.Handler("a"));
    Subscription moved = std::move(first);
    first.Reset();  // the moved-from handle owns nothing
    event.Invoke(1);

    Subscription other = event.Subscribe(calls.Handler("b"));
    moved = std::move(other);  // replaces "a", which goes
    event.Invoke(2);
    moved.Reset();
    event.Invoke(3);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"a1", "b2"}));
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Event, UnsubscribeByOwnerRemovesOnlyThatOwnersHandlers) {
    Event<int> event;
    Calls calls;
    int ownerA = 0, ownerB = 0;
    event.Subscribe(&ownerA, calls.Handler("a"));
    event.Subscribe(&ownerB, calls.Handler("b"));
    event.Subscribe(&ownerA, calls.Handler("a2"));
    Subscription s = event.Subscribe(calls.Handler("s"));
    event.Unsubscribe(&ownerA);
    event.Unsubscribe(nullptr);  // must not touch handlers without an owner
    event.Invoke(1);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"b1", "s1"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, EmptyHandlersAreNotSubscribed) {
    Event<int> event;
    int owner = 0;
    Subscription s = event.Subscribe(Event<int>::Handler{});
    event.Subscribe(&owner, Event<int>::Handler{});
    EXPECT_EQ(event.Count(), 0u);
    event.Invoke(1);
}

TEST(Event, HandlersAddedDuringAnInvocationWaitForTheNextOne) {
    struct Context {
        Event<int> event;
        Calls calls;
        std::vector<Subscription> added;
        Subscription adder;
    } ctx;
    // One captured pointer keeps the closure inside the std::function, so a handler list that moved its
    // storage while this handler runs would pull the closure out from under it.
    ctx.adder = ctx.event.Subscribe([c = &ctx](int v) {
        for (int i = 0; i < 100; ++i) c->added.push_back(c->event.Subscribe(c->calls.Handler("new")));
        c->calls.log.push_back("adder" + std::to_string(v));
        c->adder.Reset();
    });
    ctx.event.Invoke(1);
    EXPECT_EQ(ctx.calls.log, (std::vector<std::string>{"adder1"}));
    EXPECT_EQ(ctx.event.Count(), 100u);
    ctx.calls.log.clear();
    ctx.event.Invoke(2);
    EXPECT_EQ(ctx.calls.log.size(), 100u);
    EXPECT_EQ(ctx.calls.log.front(), "new2");
}

TEST(Event, HandlersRemovedDuringAnInvocationAreStillCalledByIt) {
    Event<int> event;
    Calls calls;
    std::optional<Subscription> later;
    int owner = 0;
    Subscription remover = event.Subscribe([&](int v) {
        calls.log.push_back("remover" + std::to_string(v));
        later.reset();
        event.Unsubscribe(&owner);
        event.Unsubscribe(&owner);     // already marked: counted once
        EXPECT_EQ(event.Count(), 1u);  // gone from the count at once
    });
    later = event.Subscribe(calls.Handler("later"));
    event.Subscribe(&owner, calls.Handler("owned"));
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"remover1", "later1", "owned1", "remover2"}));
}

TEST(Event, ReentrantInvocationsEachWalkTheirOwnSnapshot) {
    Event<int> event;
    Calls calls;
    std::optional<Subscription> victim;
    Subscription outer = event.Subscribe([&](int depth) {
        calls.log.push_back("outer" + std::to_string(depth));
        if (depth == 0) {
            victim.reset();  // removed after the outer walk began, before the inner one
            event.Invoke(1);
        }
    });
    victim = event.Subscribe(calls.Handler("victim"));
    Subscription last = event.Subscribe(calls.Handler("last"));
    event.Invoke(0);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"outer0", "outer1", "last1", "victim0", "last0"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, SubscriptionsMayOutliveTheirEvent) {
    Subscription s;
    {
        Event<int> event;
        s = event.Subscribe([](int) {});
    }
    s.Reset();  // nothing to do, and nothing to crash on
}

TEST(Event, AHandlerMayDestroyTheEvent) {
    auto event = std::make_unique<Event<int>>();
    Calls calls;
    Subscription killer = event->Subscribe([&](int) { event.reset(); });
    Subscription after = event->Subscribe(calls.Handler("after"));
    event->Invoke(1);
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"after1"}));  // the walk finishes its snapshot
    after.Reset();
}

TEST(Event, SubscriptionsFollowAMovedEvent) {
    Event<int> first;
    Calls calls;
    Subscription s = first.Subscribe(calls.Handler("a"));
    Event<int> second = std::move(first);
    second.Invoke(1);
    s.Reset();
    second.Invoke(2);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(second.Count(), 0u);
}

// Only the owner raises an OwnedEvent; everyone else may only listen.
class Door {
  public:
    engine::OwnedEvent<Door, int> opened;
    void Open(int how) { opened.Invoke(how); }
};

template <typename E>
concept RaisableFromOutside = requires(E e) {
    e.Invoke(1);
};

static_assert(!RaisableFromOutside<engine::OwnedEvent<Door, int>>);
static_assert(RaisableFromOutside<Event<int>>);

TEST(OwnedEvent, TheOwnerRaisesAndListenersComeAndGo) {
    Door door;
    Calls calls;
    Subscription a = door.opened.Subscribe(calls.Handler("a"));
    door.opened.Subscribe(&calls, calls.Handler("b"));
    door.Open(1);
    a.Reset();
    door.Open(2);
    door.opened.Unsubscribe(&calls);
    door.Open(3);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(door.opened.Count(), 0u);
}

}  // namespace
