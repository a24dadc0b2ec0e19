// Event channel behaviour: order, duplicates, removal rules, changes during a raise, nesting, observer.
#include "Events/EventChannel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"

namespace {

using Log = std::vector<std::string>;

/// A hearer that writes "<name>.<handler>(<arg>)" into a shared log.
struct Hearer {
    std::string name;
    // Not owned. Hearers that point at the same log leave their entries in the order in which they
    // were called.
    Log* log;
    void A(int value) { log->push_back(name + ".A(" + std::to_string(value) + ")"); }
    void B(int value) { log->push_back(name + ".B(" + std::to_string(value) + ")"); }
};

// The channel and both hearers share one log, so a single comparison checks who was called, with
// which argument and in what order. GoogleTest builds a new fixture for each test, so no entry
// carries over to the next.
class EventChannelTest : public ::testing::Test {
protected:
    Events::EventChannel<int> channel{"Test.Channel"};
    Log log;
    Hearer first{"first", &log};
    Hearer second{"second", &log};

    // Clears the log first, so the result holds the calls of this raise alone, whatever an earlier
    // raise in the same test wrote.
    Log raised(int value) {
        log.clear();
        channel.raise(value);
        return log;
    }
};

TEST_F(EventChannelTest, CallsHandlersInAddingOrderAndDuplicatesTwice) {
    channel.add(&second, &Hearer::A);
    channel.add(&first, &Hearer::B);
    channel.add(&second, &Hearer::A);
    EXPECT_EQ(raised(3), (Log{"second.A(3)", "first.B(3)", "second.A(3)"}));
    EXPECT_EQ(channel.handlerCount(), 3u);
}

TEST_F(EventChannelTest, RemoveTakesTheMostRecentEqualEntryOnly) {
    channel.add(&first, &Hearer::A);
    channel.add(&second, &Hearer::A);
    channel.add(&first, &Hearer::A);
    // Of the two equal entries, at positions 0 and 2, the later one goes. Had the earlier one
    // gone, the log would read second.A(1), first.A(1).
    channel.remove(&first, &Hearer::A);
    EXPECT_EQ(raised(1), (Log{"first.A(1)", "second.A(1)"}));

    // Neither another operation of the same target nor the same operation of another target is equal.
    channel.remove(&first, &Hearer::B);
    Hearer stranger{"stranger", &log};
    channel.remove(&stranger, &Hearer::A);
    EXPECT_EQ(raised(2), (Log{"first.A(2)", "second.A(2)"}));
}

TEST_F(EventChannelTest, RemovingFromAnEmptyChannelDoesNothing) {
    channel.remove(&first, &Hearer::A);
    EXPECT_EQ(channel.handlerCount(), 0u);
    EXPECT_TRUE(raised(1).empty());
}

TEST_F(EventChannelTest, ReenabledHearerHearsOnce) {
    channel.add(&first, &Hearer::A);
    channel.remove(&first, &Hearer::A);
    channel.add(&first, &Hearer::A);
    EXPECT_EQ(raised(5), (Log{"first.A(5)"}));
}

TEST_F(EventChannelTest, RaiseWithoutHandlersAllocatesNothing) {
    // The channel is used and emptied first, so the check covers a list that has held an entry,
    // not just a fresh channel.
    channel.add(&first, &Hearer::A);
    channel.remove(&first, &Hearer::A);
    // Read after the add and the remove, which may allocate themselves; only the raise lies
    // between the two readings.
    const long before = Foundation::Testing::allocationCount();
    channel.raise(7);
    EXPECT_EQ(Foundation::Testing::allocationCount(), before);
    EXPECT_TRUE(log.empty());
}

// A hearer that changes the channel from inside its handler.
struct Meddler {
    Events::EventChannel<int>* channel;
    Log* log;
    // The hearer whose A is removed or added. RemoveSelf and Clear do not read it.
    Hearer* victim = nullptr;
    // Logs before it removes itself, so the line proves that the call took place.
    void RemoveSelf(int) {
        log->push_back("meddler.RemoveSelf");
        channel->remove(this, &Meddler::RemoveSelf);
    }
    void RemoveVictim(int) {
        log->push_back("meddler.RemoveVictim");
        channel->remove(victim, &Hearer::A);
    }
    void AddVictim(int) {
        log->push_back("meddler.AddVictim");
        channel->add(victim, &Hearer::A);
    }
    void Clear(int) {
        log->push_back("meddler.Clear");
        channel->clear();
    }
};

TEST_F(EventChannelTest, RemovalDuringRaiseTakesEffectFromTheNextRaise) {
    Meddler meddler{&channel, &log, &second};
    channel.add(&first, &Hearer::A);
    channel.add(&meddler, &Meddler::RemoveSelf);
    channel.add(&meddler, &Meddler::RemoveVictim);
    channel.add(&second, &Hearer::A);  // later in the list than its remover
    channel.add(&first, &Hearer::B);

    // The raise works through the five entries it began with: second.A is still called although
    // RemoveVictim, one place earlier, has just removed it.
    EXPECT_EQ(raised(1),
              (Log{"first.A(1)", "meddler.RemoveSelf", "meddler.RemoveVictim", "second.A(1)", "first.B(1)"}));
    EXPECT_EQ(channel.handlerCount(), 3u);
    // RemoveVictim runs again here but finds no second.A left, so its removal changes nothing.
    EXPECT_EQ(raised(2), (Log{"first.A(2)", "meddler.RemoveVictim", "first.B(2)"}));
}

TEST_F(EventChannelTest, RemovalDuringRaiseKeepsTheOrderOfTheRest) {
    // A swap-and-pop removal would move the last entry into the removed slot.
    Meddler meddler{&channel, &log, &second};
    channel.add(&second, &Hearer::A);
    channel.add(&meddler, &Meddler::RemoveSelf);
    channel.add(&first, &Hearer::A);
    channel.add(&first, &Hearer::B);
    // Here RemoveSelf takes out the entry at index 1 of four. With a swap, first.B would land
    // there and come before first.A in the next raise.
    channel.raise(0);
    EXPECT_EQ(raised(1), (Log{"second.A(1)", "first.A(1)", "first.B(1)"}));
}

TEST_F(EventChannelTest, RemoveDuringRaiseSkipsEntriesAlreadyRemoved) {
    // Two removals of a handler added twice take both entries, even while the raise runs.
    Meddler meddler{&channel, &log, &second};
    channel.add(&second, &Hearer::A);
    channel.add(&meddler, &Meddler::RemoveVictim);
    channel.add(&meddler, &Meddler::RemoveVictim);
    channel.add(&second, &Hearer::A);
    channel.raise(0);
    // The first RemoveVictim takes the second.A at the end; the second must pass over that one and
    // take the one at index 0. Matching the removed entry again would leave three entries.
    EXPECT_EQ(channel.handlerCount(), 2u);
    EXPECT_EQ(raised(1), (Log{"meddler.RemoveVictim", "meddler.RemoveVictim"}));
}

TEST_F(EventChannelTest, AddDuringRaiseIsFirstCalledByTheNextRaise) {
    Meddler meddler{&channel, &log, &second};
    channel.add(&meddler, &Meddler::AddVictim);
    // Enough additions to make the entry list grow and move while handlers are running.
    for (int i = 0; i < 3; ++i) channel.add(&first, &Hearer::A);
    EXPECT_EQ(raised(1), (Log{"meddler.AddVictim", "first.A(1)", "first.A(1)", "first.A(1)"}));
    // One second.A is called, the one added by the raise before. This raise adds another, which
    // waits for the next raise in its turn.
    EXPECT_EQ(raised(2), (Log{"meddler.AddVictim", "first.A(2)", "first.A(2)", "first.A(2)", "second.A(2)"}));
}

TEST_F(EventChannelTest, ClearDuringRaiseFinishesTheRaise) {
    Meddler meddler{&channel, &log, &second};
    channel.add(&meddler, &Meddler::Clear);
    channel.add(&first, &Hearer::A);
    // first.A belongs to the raise that is running, so it is called although Clear has emptied the
    // channel before its turn.
    EXPECT_EQ(raised(1), (Log{"meddler.Clear", "first.A(1)"}));
    EXPECT_EQ(channel.handlerCount(), 0u);
    EXPECT_TRUE(raised(2).empty());
}

// Raises the channel again from inside a handler, once, and changes it around the inner raise.
struct Nester {
    Events::EventChannel<int>* channel;
    Log* log;
    Hearer* early;
    Hearer* late;
    // Stops the recursion: the inner raise calls Nest again, so the flag must be set before that
    // raise. It is not reset, so later calls only log.
    bool nested = false;
    void Nest(int value) {
        log->push_back("nester.Nest(" + std::to_string(value) + ")");
        if (nested) return;
        nested = true;
        channel->remove(early, &Hearer::A);  // the inner raise must skip it, the outer still calls it
        channel->add(late, &Hearer::A);      // the inner raise calls it, the outer does not
        // Ten times the value, so the log tells the inner calls (10) from the outer ones (1).
        channel->raise(value * 10);
    }
};

TEST_F(EventChannelTest, NestedRaiseSeesChangesMadeBeforeItBegan) {
    Nester nester{&channel, &log, &first, &second};
    channel.add(&nester, &Nester::Nest);
    channel.add(&first, &Hearer::A);
    // The outer raise covers Nest and first.A. Nest swaps first.A for second.A and raises 10,
    // which reaches Nest, returning at once, and second.A. Back in the outer raise, first.A(1)
    // follows.
    EXPECT_EQ(raised(1), (Log{"nester.Nest(1)", "nester.Nest(10)", "second.A(10)", "first.A(1)"}));
    EXPECT_EQ(raised(2), (Log{"nester.Nest(2)", "second.A(2)"}));
}

struct Base {
    Log* log;
    void Handler(int value) { log->push_back("base.Handler(" + std::to_string(value) + ")"); }
};
struct Derived : Base {};

TEST_F(EventChannelTest, InheritedHandlersAndKeyedCallables) {
    Derived derived;
    derived.log = &log;
    channel.add(&derived, &Base::Handler);
    // The address of key is what identifies the callable on removal, since lambdas cannot be
    // compared. Its value plays no part.
    int key = 0;
    channel.add(&key, [this](int value) { log.push_back("callable(" + std::to_string(value) + ")"); });
    EXPECT_EQ(raised(4), (Log{"base.Handler(4)", "callable(4)"}));

    // Handler is declared in Base, so &Derived::Handler has the type of a pointer to a member of
    // Base and equals the one used for adding.
    channel.remove(&derived, &Derived::Handler);
    channel.remove(&key);
    EXPECT_EQ(channel.handlerCount(), 0u);
}

struct ListHearer {
    std::vector<int> kept;
    // Copies, because the raised list is a temporary that is gone once the raise has ended.
    void Keep(const std::vector<int>& list) { kept = list; }
};

TEST(EventChannelArguments, ListArgumentsReachEveryHearer) {
    ListHearer a, b;
    Events::EventChannel<const std::vector<int>&> single{"Test.Single"};
    single.add(&a, &ListHearer::Keep);
    single.add(&b, &ListHearer::Keep);
    single.raise({3, 1, 2});
    EXPECT_EQ(a.kept, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(b.kept, (std::vector<int>{3, 1, 2}));
}

TEST(EventChannelObserver, SeesEveryRaiseByNameInOrder) {
    Events::EventChannel<> quiet{"Owner.Quiet"};
    Events::EventChannel<int> loud{"Owner.Loud"};
    std::vector<std::string> names;
    // The observer is shared by both channels and outlasts them. This one refers to the local
    // names, so the previous one is kept and put back before names goes out of scope.
    Events::RaiseObserver previous = Events::setRaiseObserver([&](std::string_view name) { names.emplace_back(name); });
    // Raises quiet from inside a raise of loud, which makes the order of the observed names worth
    // checking.
    struct Relay {
        Events::EventChannel<>* quiet;
        void Relayed(int) { quiet->raise(); }
    } relay{&quiet};
    loud.add(&relay, &Relay::Relayed);
    loud.raise(1);
    quiet.raise();
    Events::setRaiseObserver(std::move(previous));
    loud.raise(2);
    // Owner.Loud precedes the Owner.Quiet it leads to, so the observer is told before the handlers
    // run. The third name is the direct raise; loud.raise(2) adds none, as the observer has been
    // replaced by then.
    EXPECT_EQ(names, (std::vector<std::string>{"Owner.Loud", "Owner.Quiet", "Owner.Quiet"}));
    EXPECT_EQ(loud.name(), "Owner.Loud");
}

}  // namespace
