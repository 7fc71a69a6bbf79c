#pragma once

#include "platform/HeadlessRunner.h"
#include "platform/Log.h"
#include "services/DeploymentSettings.h"
#include "services/ads/AndroidTest.h"
#include "services/ads/StandInAdService.h"
#include "services/ads/TapAdMana.h"
#include "services/events/EventManager.h"
#include "services/requests/Asker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

inline constexpr auto kCardEnd = EventEnum::cardEnd;
inline constexpr auto kHumanEnd = EventEnum::humanEnd;

/// Quick timings, so a whole reward takes a few seconds of simulated time.
inline StandInAdSettings QuickStandIn(StandInAdOutcome outcome = StandInAdOutcome::Reward) {
    StandInAdSettings settings;
    settings.outcome = outcome;
    // Starting and loading take 0.75 s together, so a test that waits one second finds a loaded
    // ad.
    settings.initSeconds = 0.5f;
    settings.loadSeconds = 0.25f;
    settings.videoSeconds = 2.0f;
    settings.closeAfterSeconds = 1.0f;
    settings.lingerSeconds = 0.5f;
    return settings;
}

/// The advertising objects as the scene makes them: the stand-in service, the front and the facade on
/// one object, with the front's dispatches recorded.
class AdsFixture : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;
    StandInAdService* service = nullptr;
    TapAdMana* front = nullptr;
    AndroidTest* facade = nullptr;
    std::vector<EventEnum> dispatched;
    std::vector<std::string> log;
    /// What asks for the ads here, as a dialog would; shown from Build on.
    Showings asking;

    void Build(StandInAdSettings settings = QuickStandIn(), DeploymentSettings deployment = StandInDeployment()) {
        engine::Log::TakeRecent();
        engine::GameObject& object = runner.GetScene().CreateObject("Ads");
        auto& bus = object.AddComponent<EventManager>();
        service = &object.AddComponent<StandInAdService>(std::move(settings));
        front = &object.AddComponent<TapAdMana>(*service, std::move(deployment));
        facade = &object.AddComponent<AndroidTest>();
        for (EventEnum event : {kCardEnd, kHumanEnd}) {
            _handlers.push_back(bus.RegisterEvent(event, {object, [this, event] { dispatched.push_back(event); }}));
        }
        runner.Frames(1); // the front and the facade start
        asking.Begin();
    }

    /// The asker of a request made now.
    Asker Asking(std::string name = "TestDialog") const { return asking.Current(std::move(name)); }

    /// Every log line so far.
    const std::vector<std::string>& Log() {
        for (std::string& line : engine::Log::TakeRecent()) {
            log.push_back(std::move(line));
        }
        return log;
    }
    bool Logged(const std::string& line) { return std::ranges::find(Log(), line) != Log().end(); }
    bool LoggedPart(const std::string& part) {
        return std::ranges::any_of(Log(),
                                   [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    void Seconds(double seconds) { runner.Seconds(seconds); }

private:
    // Declared after the runner and the list of events, so the subscriptions end before either is
    // destroyed.
    std::vector<engine::ScopedConnection> _handlers;

protected:
    StandInAdDisplay::Video Video() const { return service->Display().video; }
};
