#include "platform/Animator.h"
#include "platform/HeadlessRunner.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Must outlive the animators playing its clip, as the clip's callbacks hold a reference to it.
struct EffectLog {
    std::vector<std::string> events;
    std::vector<int> frames;
};

// A 0.5 s one-shot effect: three frames and three events, the last one at its very end.
std::shared_ptr<AnimationClip> EffectClip(EffectLog& log, bool loop = false) {
    auto record = [&log](std::string name) { return [&log, name](GameObject&) { log.events.push_back(name); }; };
    return std::make_shared<AnimationClip>(AnimationClip{
        .length = 0.5f,
        .loop = loop,
        .events = {{0.1f, record("flash")}, {0.2f, record("smoke")}, {0.5f, record("end")}},
        .frames = {{0, 0}, {0.15f, 1}, {0.3f, 2}},
        .setFrame = [&log](GameObject&, int frame) { log.frames.push_back(frame); },
    });
}

TEST(AnimationTest, EventsFireOnceInOrderAndAOneShotClipStopsAtOneAtAnyFrameRate) {
    // At 0.25 s the first frame passes both 0.1 and 0.2, so two events are due at once and must
    // still come in order. The frames shown are 1 at 0.25 and 2 at 0.5, the same list as at 60
    // frames a second.
    for (double frameTime : {1.0 / 60, 0.25}) {
        SCOPED_TRACE(frameTime);
        Scene scene(std::make_unique<SimulatedClock>());
        auto& clock = static_cast<SimulatedClock&>(scene.GetClock());
        EffectLog log;
        Animator& animator = scene.CreateObject("effect").AddComponent<Animator>();
        animator.Play(EffectClip(log));
        EXPECT_EQ(log.frames, (std::vector<int>{0})) << "starting shows time 0 at once";

        double played = 0;
        // The small margin absorbs rounding in the sum of many 1/60 steps, which could otherwise
        // ask for one frame too many.
        while (played < 0.5 - 1e-9) {
            EXPECT_LT(animator.GetCurrentState().normalizedTime, 1);
            clock.Advance(frameTime);
            played += frameTime;
            scene.RunFrame();
        }
        EXPECT_FLOAT_EQ(animator.GetCurrentState().normalizedTime, 1);
        // Plays on well past the end to show that nothing fires twice and the time stays at 1.
        for (int frame = 0; frame < 30; ++frame) {
            clock.Advance(frameTime);
            scene.RunFrame();
        }
        EXPECT_FLOAT_EQ(animator.GetCurrentState().normalizedTime, 1);
        EXPECT_EQ(log.events, (std::vector<std::string>{"flash", "smoke", "end"}));
        EXPECT_EQ(log.frames, (std::vector<int>{0, 1, 2}));
    }
}

TEST(AnimationTest, UnscaledAnimatorsPlayOnAtTimeScaleZero) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    EffectLog scaledLog;
    EffectLog unscaledLog;
    Animator& scaled = scene.CreateObject("scaled").AddComponent<Animator>();
    scaled.Play(EffectClip(scaledLog));
    Animator& unscaled = scene.CreateObject("unscaled").AddComponent<Animator>();
    unscaled.updateMode = AnimatorUpdateMode::UnscaledTime;
    unscaled.Play(EffectClip(unscaledLog));

    runner.SetTimeScale(0);
    // 29 frames are about 0.483 s, just short of the last event at 0.5; the next frame reaches it.
    runner.Frames(29);
    EXPECT_TRUE(unscaledLog.events.size() == 2 && unscaledLog.events.back() == "smoke");
    runner.Frames(1);
    EXPECT_FLOAT_EQ(unscaled.GetCurrentState().normalizedTime, 1);
    EXPECT_EQ(unscaledLog.events.back(), "end");
    EXPECT_EQ(scaled.GetCurrentState().normalizedTime, 0);
    EXPECT_TRUE(scaledLog.events.empty());
}

TEST(AnimationTest, AnInactiveEffectStandsStillAndStartsOverWhenShownAgain) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    EffectLog log;
    GameObject& effect = scene.CreateObject("sell effect");
    Animator& animator = effect.AddComponent<Animator>();
    // Setting the clip without calling Play leaves the start to the animator itself. Its first
    // frame shows time 0, so 31 frames are needed to play 0.5 s.
    animator.clip = EffectClip(log);

    runner.Frames(31);
    EXPECT_EQ(log.events, (std::vector<std::string>{"flash", "smoke", "end"}));
    effect.SetActive(false);
    runner.Frames(10);
    EXPECT_FLOAT_EQ(animator.GetCurrentState().normalizedTime, 1);

    log.events.clear();
    effect.SetActive(true);
    runner.Frames(1);
    EXPECT_EQ(animator.GetCurrentState().normalizedTime, 0) << "shown again, it starts over";
    // Twelve frames are 0.2 s, exactly up to the second event.
    runner.Frames(12);
    EXPECT_EQ(log.events, (std::vector<std::string>{"flash", "smoke"}));
    // Playing the clip that is already running starts it from 0 again, so the first two events
    // come a second time and the end comes once.
    animator.Play(animator.clip);
    runner.Frames(30);
    EXPECT_EQ(log.events, (std::vector<std::string>{"flash", "smoke", "flash", "smoke", "end"}));
}

TEST(AnimationTest, ALoopingClipFiresItsEventsEveryLoopAndGoesPastOne) {
    Scene scene(std::make_unique<SimulatedClock>());
    auto& clock = static_cast<SimulatedClock&>(scene.GetClock());
    EffectLog log;
    Animator& animator = scene.CreateObject("aura").AddComponent<Animator>();
    animator.Play(EffectClip(log, true));
    // 0.3 s frames jump over loop ends; every event still fires once a loop.
    for (int frame = 0; frame < 5; ++frame) {
        clock.Advance(0.3);
        scene.RunFrame();
    }
    // Five frames of 0.3 s are 1.5 s, or three loops of 0.5 s; with three events in each loop that
    // makes 9.
    EXPECT_NEAR(animator.GetCurrentState().normalizedTime, 3, 1e-5);
    EXPECT_EQ(log.events.size(), 9u);
    EXPECT_EQ(log.events.back(), "end");
}

} // namespace
} // namespace engine
