#include "board/EffectTemplates.h"

#include "board/AniEndEvent.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/widgets/SpriteRenderer.h"

#include <memory>
#include <string>

namespace {

constexpr int kFrames = 8;
constexpr float kEffectSeconds = 0.5f;
constexpr int kEffectOrder = 600;
constexpr engine::Vec2 kEffectSize{1.6f, 1.6f};

std::shared_ptr<engine::AnimationClip> FrameClip(const std::string& prefix) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->length = kEffectSeconds;
    for (int i = 0; i < kFrames; ++i) {
        // Frames start 0.0625 seconds apart: frame 0 at 0, frame 7 at 0.4375, which leaves the
        // last one its full share of the half second.
        clip->frames.push_back({kEffectSeconds * static_cast<float>(i) / kFrames, i});
    }
    // The prefix is captured by value because the clip outlives this call. The object comes in as
    // an argument, so one clip can drive many effects.
    clip->setFrame = [prefix](engine::GameObject& object, int frame) {
        if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) {
            renderer->sprite = {"effects", prefix + std::to_string(frame)};
        }
    };
    return clip;
}

engine::GameObject& BuildEffect(engine::Scene& scene, engine::GameObject* parent, const char* name,
                                std::shared_ptr<const engine::AnimationClip> clip, bool destroyAtEnd) {
    engine::GameObject& effect = scene.CreateObject(name, parent);
    auto& renderer = effect.AddComponent<engine::SpriteRenderer>();
    renderer.size = kEffectSize;
    renderer.sortingOrder = kEffectOrder;
    effect.AddComponent<engine::Animator>().clip = std::move(clip);
    effect.AddComponent<AniEndEvent>().isDestory = destroyAtEnd;
    return effect;
}

} // namespace

engine::GameObject& MakeSellEffect(engine::Scene& scene, engine::GameObject& parent) {
    static const auto clip = FrameClip("fx_sell_");
    engine::GameObject& effect = BuildEffect(scene, &parent, "SellEffect", clip, false);
    // Stays hidden until the first ReplaySellEffect.
    effect.SetActive(false);
    return effect;
}

// Moved before it is shown, so it does not appear at the place of the previous sale. Play gets the
// animator's own clip again, which restarts a run that is still going.
void ReplaySellEffect(engine::GameObject& effect, engine::Vec3 at) {
    effect.SetPosition(at);
    effect.SetActive(true);
    if (auto* animator = effect.GetComponent<engine::Animator>()) {
        animator->Play(animator->clip);
    }
}

engine::Prefab MakeEatEffectPrefab() {
    static const auto clip = FrameClip("fx_eat_");
    return engine::Prefab([](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        return BuildEffect(scene, parent, "EatEffect", clip, true);
    });
}

engine::Prefab MakeDeathEffectPrefab() {
    static const auto clip = [] {
        auto death = FrameClip("fx_die_");
        // Raised on the last frame, once per death, even when the game's time stands still.
        death->events.push_back({kEffectSeconds * (kFrames - 1) / kFrames, [](engine::GameObject& object) {
                                     if (auto* end = object.GetComponent<AniEndEvent>()) {
                                         end->HumanEndEvent();
                                     }
                                 }});
        return death;
    }();
    return engine::Prefab([](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        return BuildEffect(scene, parent, "DeathEffect", clip, true);
    });
}
