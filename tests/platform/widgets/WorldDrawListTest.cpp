#include "platform/widgets/WorldDrawList.h"
#include "platform/HeadlessRunner.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/SpriteAtlas.h"
#include "platform/widgets/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Both members refer to components owned by the scene's objects, so a Card must not be used after
// its runner is gone.
struct Card {
    SpriteRenderer& frame;
    Canvas& face;
};

// The face is a child of the card object and carries the same sorting order, so only the pairing
// of parent and child can keep a face next to its own frame.
Card MakeCard(Scene& scene, int order) {
    GameObject& object = scene.CreateObject("card");
    SpriteRenderer& frame = object.AddComponent<SpriteRenderer>();
    frame.sortingOrder = order;
    GameObject& faceObject = scene.CreateObject("face", &object);
    Canvas& face = faceObject.AddComponent<Canvas>();
    face.space = CanvasSpace::World;
    face.sortingOrder = order;
    return {frame, face};
}

TEST(WorldDrawListTest, SortingOrderFirstAndACardsFaceRightAfterItsOwnFrame) {
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    // Created first but expected last, so a list in plain creation order would fail.
    Card high = MakeCard(scene, 102);
    Card a = MakeCard(scene, 3);
    Card b = MakeCard(scene, 3);
    GameObject& hud = scene.CreateObject("HUD");
    hud.AddComponent<Canvas>(); // screen canvases are not table items
    Card hidden = MakeCard(scene, 0);
    // Only the card object is switched off, yet its child face must vanish too: three active cards
    // give 3 * 2 = 6 items, not 8.
    hidden.frame.gameObject().SetActive(false);

    const std::vector<WorldDrawItem> items = BuildWorldDrawList(scene);
    ASSERT_EQ(items.size(), 6u);
    // Two cards at one order do not interleave: each face follows its frame.
    EXPECT_EQ(items[0].sprite, &a.frame);
    EXPECT_EQ(items[1].canvas, &a.face);
    EXPECT_EQ(items[2].sprite, &b.frame);
    EXPECT_EQ(items[3].canvas, &b.face);
    EXPECT_EQ(items[4].sprite, &high.frame);
    EXPECT_EQ(items[5].canvas, &high.face);
}

TEST(SpriteAtlasTest, ReadsTheIndexAndNamesTheFileInEveryProblem) {
    const auto good =
        SpriteAtlas::Parse(R"({"image":"cards.png","sprites":[{"name":"card1","x":0,"y":0,"w":220,"h":260},
        {"name":"card2","x":220,"y":0,"w":220,"h":260}]})",
                           "art/cards.json");
    ASSERT_TRUE(good.atlas) << good.error;
    EXPECT_EQ(good.atlas->ImageFile(), "cards.png");
    ASSERT_NE(good.atlas->Find("card2"), nullptr);
    EXPECT_EQ(good.atlas->Find("card2")->x, 220);
    EXPECT_EQ(good.atlas->Find("card3"), nullptr);

    for (const char* broken : {R"({"image":"a.png","sprites":[{"name":"x","x":0,"y":0,"w":10}]})", R"({"sprites":[]})",
                               R"({"image":"a.png","sprites":[{"x":0}]})",
                               R"({"image":"a.png","sprites":[{"name":"x","x":0,"y":0,"w":0,"h":5}]})", "{not json"}) {
        const auto parsed = SpriteAtlas::Parse(broken, "art/icons.json");
        EXPECT_FALSE(parsed.atlas) << broken;
        EXPECT_TRUE(parsed.error.starts_with("art/icons.json: ")) << parsed.error;
    }
}

} // namespace
} // namespace engine
