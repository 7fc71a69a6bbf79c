#pragma once

#include "platform/BoxCollider2D.h"
#include "platform/HeadlessRunner.h"
#include "platform/Layers.h"
#include "platform/Rigidbody2D.h"

#include <vector>

namespace engine::bench {

inline constexpr int kCardCount = 1000;
inline constexpr Vec2 kCardSize{1.1f, 1.3f};

/// A table of cards with bodies, a little apart in rows of 40; every seventh card lies over its left
/// neighbour's edge, as cards dropped carelessly do.
inline std::vector<GameObject*> LayCards(Scene& scene) {
    constexpr int kRow = 40;
    std::vector<GameObject*> cards;
    for (int i = 0; i < kCardCount; ++i) {
        GameObject& card = scene.CreateObject("card");
        card.layer = Layer::GameCollider;
        const float overlap = i % 7 == 0 ? 0.15f : 0;
        card.SetPosition({static_cast<float>(i % kRow) * 1.2f - overlap, static_cast<float>(i / kRow) * 1.4f, 0});
        card.AddComponent<Rigidbody2D>();
        card.AddComponent<BoxCollider2D>(BoxCollider2DDef{.size = kCardSize});
        cards.push_back(&card);
    }
    return cards;
}

} // namespace engine::bench
