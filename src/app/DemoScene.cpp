/*
 * Builds a small fixed scene from the engine's widgets: three overlapping cards in the world, and
 * a canvas holding a title and a button. Each card pairs a sprite with a child canvas for its
 * picture and name, while the button's click handler rewrites its own caption.
 */
#include "app/DemoScene.h"

#include "platform/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SpriteRenderer.h"

namespace app {

using namespace engine;

namespace {

void MakeCard(Scene& scene, Vec3 position, int order, const char* frame, const char* picture, const char* title) {
    GameObject& card = scene.CreateObject("card");
    card.SetPosition(position);
    auto& sprite = card.AddComponent<SpriteRenderer>();
    sprite.sprite = {"cards", frame};
    sprite.size = {1.1f, 1.3f};
    sprite.sortingOrder = order;
    GameObject& face = scene.CreateObject("face", &card);
    auto& canvas = face.AddComponent<Canvas>();
    canvas.space = CanvasSpace::World;
    // The face shares its card's sorting order, so that it ranks with that card and not above a
    // neighbour that overlaps it.
    canvas.sortingOrder = order;
    GameObject& image = scene.CreateObject("_goodSprite", &face);
    image.AddComponent<RectTransform>(RectLayout{.anchoredPosition = {0, 8}, .sizeDelta = {72, 72}});
    image.AddComponent<Image>().sprite = {"icons", picture};
    GameObject& name = scene.CreateObject("T_Name", &face);
    name.AddComponent<RectTransform>(RectLayout::TopLeft({0, 6}, {110, 24}));
    auto& label = name.AddComponent<Label>();
    label.text = title;
    label.fontSize = 16;
}

} // namespace

void BuildDemoScene(Scene& scene) {
    // Neighbours are 0.6 apart across and 0.3 down, while a card measures 1.1 by 1.3, so they
    // overlap; the rising order settles which one is in front.
    MakeCard(scene, {-2.0f, 0.3f, 0}, 0, "card1", "mortal", "凡人");
    MakeCard(scene, {-1.4f, 0.0f, 0}, 1, "card2", "child", "孩童");
    MakeCard(scene, {-0.8f, -0.3f, 0}, 2, "card3", "realm_lianqi", "炼气");

    GameObject& hud = scene.CreateObject("DemoView");
    hud.AddComponent<Canvas>();
    GameObject& title = scene.CreateObject("title", &hud);
    // Both anchors are one point, so the size stays 1200 by 120 on any screen. With the pivot on
    // the same edge, 80 is the gap between that edge and the title. The button mirrors this on the
    // opposite edge, hence its negative offset.
    title.AddComponent<RectTransform>(RectLayout{.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                                 .anchoredPosition = {0, 80}, .sizeDelta = {1200, 120}});
    auto& label = title.AddComponent<Label>();
    label.text = "修仙卡牌 · 第<color=#C83434>1</color>年，<color=#58B64E>灵石</color>十枚";
    label.fontSize = 64;
    label.color = {240, 230, 210, 255};

    GameObject& start = scene.CreateObject("gameStart", &hud);
    start.AddComponent<RectTransform>(RectLayout{.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                                 .anchoredPosition = {0, -120}, .sizeDelta = {360, 120}});
    start.AddComponent<Image>().sprite = {"ui", "btn_primary"};
    auto& button = start.AddComponent<Button>();
    GameObject& caption = scene.CreateObject("text", &start);
    auto& captionLabel = caption.AddComponent<Label>();
    captionLabel.text = "开始游戏";
    captionLabel.fontSize = 44;
    captionLabel.color = {255, 250, 235, 255};
    // The handler outlives this function, so it holds a Ref, tested on each click, and not the
    // local reference.
    button.onClick = [caption = Ref<Label>(captionLabel)] {
        if (caption) {
            caption->text = "已开始";
        }
    };
}

} // namespace app
