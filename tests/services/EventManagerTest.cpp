#include "services/events/EventManager.h"
#include "platform/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EventManagerTest : public ::testing::Test {
protected:
    // Has to stay the first member: members are initialised in declaration order, and the bus and
    // the view are created in this runner's scene.
    engine::HeadlessRunner runner;
    EventManager& bus = runner.GetScene().CreateObject("EventManager").AddComponent<EventManager>();
    engine::GameObject& view = runner.GetScene().CreateObject("CardEndView");
    std::vector<std::string> granted;

    // The word is copied into the handler, so it outlives this call; the list is reached through
    // the fixture.
    EventDelegate Grant(std::string what) {
        return {view, [this, what] { granted.push_back(what); }};
    }
};

TEST_F(EventManagerTest, OneHandlerPerEventTheFirstStaysAndEveryDispatchCallsIt) {
    EXPECT_EQ(EventManager::Instance(), &bus);
    const engine::ScopedConnection first = bus.RegisterEvent(EventEnum::cardEnd, Grant("first"));
    const engine::ScopedConnection second = bus.RegisterEvent(EventEnum::cardEnd, Grant("second"));
    EXPECT_FALSE(second.Connected()) << "an ignored registration hands back an empty connection";
    bus.DispatchEvent(EventEnum::cardEnd);
    bus.DispatchEvent(EventEnum::cardEnd);
    bus.DispatchEvent(EventEnum::ChestOver);
    // An event number without any handler is ignored, like ChestOver before it.
    bus.DispatchEvent(static_cast<EventEnum>(9999));
    EXPECT_EQ(granted, (std::vector<std::string>{"first", "first", "first"}));
}

TEST_F(EventManagerTest, RemovingOrEndingTheConnectionUnregistersAndRegisteringAgainWorks) {
    const engine::ScopedConnection kept = bus.RegisterEvent(EventEnum::cardEnd, Grant("card"));
    bus.RemoveEvent(EventEnum::cardEnd);
    bus.DispatchEvent(EventEnum::cardEnd);
    // Removing an event that has no registration does nothing.
    bus.RemoveEvent(EventEnum::humanEnd);
    EXPECT_TRUE(granted.empty());

    {
        const engine::ScopedConnection again = bus.RegisterEvent(EventEnum::cardEnd, Grant("again"));
        bus.DispatchEvent(EventEnum::cardEnd);
    }
    bus.DispatchEvent(EventEnum::cardEnd);
    EXPECT_EQ(granted, (std::vector<std::string>{"again"}));

    // The stale connection of the removed registration leaves a later one alone.
    engine::ScopedConnection later = bus.RegisterEvent(EventEnum::humanEnd, Grant("human"));
    engine::ScopedConnection stale = bus.RegisterEvent(EventEnum::peifangjiesuo, Grant("recipe"));
    bus.RemoveEvent(EventEnum::peifangjiesuo);
    const engine::ScopedConnection recipe = bus.RegisterEvent(EventEnum::peifangjiesuo, Grant("recipe again"));
    // Ends the old registration's connection after the event was registered anew; the new handler
    // must still be called.
    stale.Disconnect();
    bus.DispatchEvent(EventEnum::peifangjiesuo);
    bus.DispatchEvent(EventEnum::humanEnd);
    EXPECT_EQ(granted, (std::vector<std::string>{"again", "recipe again", "human"}));
}

TEST_F(EventManagerTest, AHandlerWhoseViewIsGoneIsNeverCalled) {
    engine::ScopedConnection held = bus.RegisterEvent(EventEnum::humanEnd, Grant("human"));
    // The connection is still held, so only the end of the view can keep the handler from running.
    runner.GetScene().Destroy(view);
    runner.Frames(1);
    bus.DispatchEvent(EventEnum::humanEnd);
    EXPECT_TRUE(granted.empty());
}

} // namespace
