#include "platform/Tweens.h"
#include "platform/Easing.h"
#include "platform/HeadlessRunner.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(TweensTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    const struct {
        Ease ease;
        float half;
    } cases[] = {
        {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},  {Ease::InOutQuad, 0.5f},
        {Ease::OutCubic, 0.875f}, {Ease::OutBack, 1.0876975f}, {Ease::InOutSine, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-6);
        EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6);
    }
}

TEST(TweensTest, UnscaledSequencesPlayAtTimeScaleZeroAndGameTimeOnesWait) {
    for (TimeMode mode : {TimeMode::Scaled, TimeMode::Unscaled}) {
        SCOPED_TRACE(mode == TimeMode::Scaled ? "scaled" : "unscaled");
        HeadlessRunner runner;
        Scene& scene = runner.GetScene();
        GameObject& card = scene.CreateObject("card");
        std::vector<std::string> log;
        scene.GetTweens()
            .Sequence(card)
            .Append(MoveTo(card, {1, 0, 0}, 0.3f, Ease::Linear))
            .AppendInterval(0.1f)
            .AppendCallback([&] { log.push_back("callback"); })
            .OnComplete([&] { log.push_back("complete"); })
            .SetUpdate(mode);

        runner.SetTimeScale(0);
        // Thirty frames are 0.5 s of real time, longer than the 0.4 s sequence, while game time
        // stands still.
        runner.Frames(30);
        if (mode == TimeMode::Unscaled) {
            EXPECT_EQ(card.GetPosition(), Vec3(1, 0, 0));
            EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
        } else {
            EXPECT_EQ(card.GetPosition(), Vec3(0, 0, 0));
            EXPECT_TRUE(log.empty());
            runner.SetTimeScale(1);
            // At 60 frames a second 0.4 s is 24 frames, so nothing may be logged after 23. The
            // callback takes no time, so it and the completion fall in the same frame.
            runner.Frames(23);
            EXPECT_TRUE(log.empty());
            runner.Frames(1);
            EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
        }
    }
}

// Move 0 → 1 in 0.3 s, pause 0.1 s, a call, move 1 → 3 in 0.2 s; x at sequence time t.
float ExpectedX(double t) {
    if (t < 0.3) {
        return static_cast<float>(t / 0.3);
    }
    if (t < 0.4) {
        return 1;
    }
    // At t = 0.5 this is 1 + 2 * 0.1 / 0.2 = 2; from 0.6 on the card rests at 3.
    return t < 0.6 ? static_cast<float>(1 + 2 * (t - 0.4) / 0.2) : 3.0f;
}

TEST(TweensTest, SequencesHandOnUnusedTimeSoEveryFrameRateSeesTheSameMotion) {
    const struct {
        double frame;
        // The first frame whose total time reaches 0.4 s. With 0.25 s frames that is frame 2, at
        // 0.5 s, and the card must then already be at x = 2: the second move counts from 0.4 s,
        // not from the frame that started it.
        int callbackFrame;
    } cases[] = {{1.0 / 60, 24}, {1.0 / 30, 12}, {0.05, 8}, {0.15, 3}, {0.25, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        Scene scene(std::make_unique<SimulatedClock>());
        // The cast is valid because the scene was built with this clock one line above.
        auto& clock = static_cast<SimulatedClock&>(scene.GetClock());
        GameObject& card = scene.CreateObject("card");
        int frame = 0;
        int calledAt = 0;
        scene.GetTweens()
            .Sequence(card)
            .Append(MoveTo(card, {1, 0, 0}, 0.3f, Ease::Linear))
            .AppendInterval(0.1f)
            .AppendCallback([&] { calledAt = frame; })
            .Append(MoveTo(card, {3, 0, 0}, 0.2f, Ease::Linear));
        // Runs past the end at 0.6 s, so the resting position is checked as well.
        while (scene.GetTime().GameTime() < 0.7) {
            clock.Advance(c.frame);
            // Counted before the scene runs, so the callback records the number of the frame it is
            // called in.
            ++frame;
            scene.RunFrame();
            EXPECT_NEAR(card.GetPosition().x, ExpectedX(scene.GetTime().GameTime()), 1e-4) << "frame " << frame;
        }
        EXPECT_EQ(calledAt, c.callbackFrame);
    }
}

TEST(TweensTest, KilledTweensStopWhereTheyAreWithoutCompleting) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    Tweens& tweens = scene.GetTweens();
    GameObject& killed = scene.CreateObject("killed");
    GameObject& spared = scene.CreateObject("spared");
    std::vector<std::string> log;
    tweens.Play(MoveTo(killed, {1, 0, 0}, 0.5f)).OnComplete([&] { log.push_back("killed move"); });
    tweens.Play(ScaleTo(killed, {2, 2, 2}, 0.5f)).OnComplete([&] { log.push_back("killed scale"); });
    tweens.Play(MoveTo(spared, {1, 0, 0}, 0.5f)).OnComplete([&] { log.push_back("spared move"); });
    const Tween byHandle = tweens.Play(LocalMoveTo(spared, {0, 1, 0}, 0.5f));
    // Declared before the sequence because the callback captures it by reference; it holds the
    // real handle by the time the first frame runs. The kill must also stop the callback that
    // follows it in the same update.
    Tween selfKilling;
    selfKilling = tweens.Sequence(spared)
                      .AppendCallback([&] { selfKilling.Kill(); })
                      .AppendCallback([&] { log.push_back("after the kill"); })
                      .OnComplete([&] { log.push_back("self-killing"); });

    runner.Frames(10);
    const Vec3 stoppedAt = killed.GetPosition();
    tweens.Kill(killed);
    byHandle.Kill();
    // With the 10 frames before, this is 40 frames or about 0.67 s, so a 0.5 s tween that was not
    // killed would have finished and logged.
    runner.Frames(30);
    EXPECT_EQ(killed.GetPosition(), stoppedAt);
    EXPECT_GT(stoppedAt.x, 0);
    EXPECT_LT(spared.GetLocalPosition().y, 1);
    EXPECT_EQ(spared.GetPosition().x, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"spared move"}));
    EXPECT_FALSE(byHandle.IsActive());
    EXPECT_FALSE(selfKilling.IsActive());
}

TEST(TweensTest, ATweenWhoseTargetIsDestroyedDiesQuietly) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    Tweens& tweens = scene.GetTweens();
    GameObject& card = scene.CreateObject("card");
    GameObject& board = scene.CreateObject("board");
    std::vector<std::string> log;
    const Tween bound = tweens.Play(MoveTo(card, {1, 0, 0}, 0.5f)).OnComplete([&] { log.push_back("bound"); });
    // Bound to another object: only its step on the card is skipped.
    tweens.Sequence(board)
        .Append(MoveTo(card, {1, 0, 0}, 0.5f))
        .Join(MoveTo(board, {0, 1, 0}, 0.5f))
        .AppendCallback([&] { log.push_back("sequence"); });

    runner.Frames(5);
    // Both moves of the card are under way here. The tween bound to it ends without its completion
    // call, while the sequence bound to the board finishes its other move and still reaches its
    // callback.
    scene.Destroy(card);
    runner.Frames(40);
    EXPECT_FALSE(bound.IsActive());
    EXPECT_EQ(board.GetPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"sequence"}));
}

} // namespace
} // namespace engine
