#include "HeadlessSdl.h"

#include "platform/Log.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollList.h"
#include "platform/widgets/SpriteRenderer.h"
#include "platform_sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Differs from every colour the tests draw, so a pixel that nothing covered cannot pass for a
// black or a white one.
constexpr Color kClear{30, 30, 30, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kGreen{0, 200, 0, 255};

class SceneRendererTest : public HeadlessSdl {
protected:
    // The order of these members matters, since they are initialised from top to bottom: the scene
    // comes from the runner, the font from the face, the renderer keeps company with the font's
    // address, and MakeHud uses both the scene and the renderer.
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    // May be empty when the system has no suitable font. The fixture is still built then, with a
    // default FontFace, and tests that measure glyphs assert on this first.
    std::optional<FontFace> face = GameFont::Find(resources);
    GameFont font{face.value_or(FontFace{})};
    SceneRenderer renderer{window->Renderer(), resources, sprites, &font};
    GameObject& hud = MakeHud();

    GameObject& MakeHud() {
        renderer.clearColor = kClear;
        GameObject& object = scene.CreateObject("HUD");
        object.AddComponent<Canvas>();
        return object;
    }
    SpriteRenderer& WorldSprite(Vec3 position, Vec2 size, int order, Sprite sprite, Color color = kWhite) {
        GameObject& object = scene.CreateObject("sprite");
        object.SetPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = std::move(sprite);
        renderer.size = size;
        renderer.sortingOrder = order;
        renderer.color = color;
        return renderer;
    }
    // A card: a white frame and, on its face at the same order, a black picture inset by 20 pixels.
    void Card(Vec3 position, int order) {
        GameObject& card = WorldSprite(position, {1.1f, 1.3f}, order, {}).gameObject();
        GameObject& faceObject = scene.CreateObject("face", &card);
        auto& canvas = faceObject.AddComponent<Canvas>();
        canvas.space = CanvasSpace::World;
        canvas.sortingOrder = order;
        GameObject& picture = scene.CreateObject("picture", &faceObject);
        picture.AddComponent<RectTransform>(
            RectLayout{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, -40}});
        picture.AddComponent<Image>().color = kBlack;
    }
    template <class T>
    T& Widget(GameObject& parent, RectLayout layout) {
        GameObject& object = scene.CreateObject("widget", &parent);
        object.AddComponent<RectTransform>(layout);
        return object.AddComponent<T>();
    }
    Label& TextLabel(Vec2 at, std::string text) {
        Label& label = Widget<Label>(hud, RectLayout::TopLeft(at, {1200, 150}));
        label.text = std::move(text);
        label.fontSize = 100;
        label.horizontalAlign = HorizontalAlign::Left;
        label.color = kWhite;
        return label;
    }
    SurfacePtr Draw() {
        renderer.Draw(scene, window->Metrics());
        return window->ReadPixels();
    }
    // An opaque card, 110 x 130 pixels: a frame of one colour with a white number at the bottom left.
    GameObject& NumberedCard(Vec3 position, int order, const char* colour, std::string number) {
        SpriteRenderer& frame = WorldSprite(position, {1.1f, 1.3f}, order, {"tiny", colour});
        GameObject& faceObject = scene.CreateObject("face", &frame.gameObject());
        auto& canvas = faceObject.AddComponent<Canvas>();
        canvas.space = CanvasSpace::World;
        canvas.sortingOrder = order;
        Label& label = Widget<Label>(faceObject, RectLayout::TopLeft({4, 98}, {32, 30}));
        label.text = std::move(number);
        label.fontSize = 20;
        label.color = kWhite;
        return frame.gameObject();
    }
    void ExpectComposedLikePartByPart(const char* when);

    /// Where a card of `size` near `centre` has the upper left corner of its frame on a whole pixel.
    Vec3 OnItsWholePixel(Vec3 centre, Vec2 size) {
        const Camera& camera = scene.GetCamera();
        const Vec2 corner = camera.WorldToScreen({centre.x - size.x / 2, centre.y + size.y / 2, 0});
        // A hair inside the pixel, so that the sums on the way back do not fall short of it.
        const Vec3 snapped = camera.ScreenToWorld({std::floor(corner.x) + 0.01f, std::floor(corner.y) + 0.01f});
        return {snapped.x + size.x / 2, snapped.y - size.y / 2, 0};
    }
};

/// The largest difference of any colour channel between two frames of the same size.
int LargestDifference(const SDL_Surface& a, const SDL_Surface& b) {
    // Loops over the size of the first frame only, so the second must not be smaller. Alpha is not
    // compared.
    int largest = 0;
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            const Color p = PixelAt(a, x, y);
            const Color q = PixelAt(b, x, y);
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    }
    return largest;
}

void SceneRendererTest::ExpectComposedLikePartByPart(const char* when) {
    const SurfacePtr composed = Draw();
    renderer.Faces().enabled = false;
    const SurfacePtr direct = Draw();
    // Switched back on before the assertion, because a failing ASSERT returns from this helper at
    // once and would leave composing off for the draws that follow in the test.
    renderer.Faces().enabled = true;
    ASSERT_TRUE(composed && direct);
    // Only the blending of the text's soft edges may round differently.
    EXPECT_LE(LargestDifference(*composed, *direct), 8) << when;
}

// The two left-of-middle counts are subsets of the totals, so a total equal to its left count
// means that nothing of that colour lies in the right half.
struct ColourCount {
    int red = 0;
    int blue = 0;
    int redLeftOfMiddle = 0;
    int blueLeftOfMiddle = 0;
};

ColourCount CountText(const SDL_Surface& frame, const Rect& area) {
    ColourCount count;
    for (int y = static_cast<int>(area.y); y < area.y + area.h; ++y) {
        for (int x = static_cast<int>(area.x); x < area.x + area.w; ++x) {
            const Color c = PixelAt(frame, x, y);
            const bool left = x < area.x + area.w / 2;
            // Soft glyph edges are blended with the background and count only when mostly covered.
            // Red over the clear colour gives 255a + 30(1 - a) in the red channel, which passes
            // 200 once the coverage a is above about 0.76.
            if (c.r > 200 && c.g < 60 && c.b < 60) {
                ++count.red;
                count.redLeftOfMiddle += left ? 1 : 0;
            } else if (c.b > 200 && c.r < 60 && c.g < 60) {
                ++count.blue;
                count.blueLeftOfMiddle += left ? 1 : 0;
            }
        }
    }
    return count;
}

TEST_F(SceneRendererTest, WorldSpritesFollowSortingOrderCardFacesStayWithTheirFramesAndTheUiIsOnTop) {
    ASSERT_TRUE(face) << "the system's CJK font is needed";
    // Created in the opposite order of their sorting orders, so creation order cannot pass the test.
    WorldSprite({-5, 2}, {2, 2}, 2, {"tiny", "blue"});
    WorldSprite({-6, 2}, {2, 2}, 1, {"tiny", "red"});
    // The two cards share order 5 and overlap. Their frames cover x 905 to 1015 and 955 to 1065,
    // their black pictures 925 to 995 and 975 to 1045.
    Card({0, 2}, 5);
    Card({0.5f, 2}, 5);
    Widget<Image>(hud, RectLayout::TopLeft({400, 300}, {100, 100})).color = kGreen;

    const SurfacePtr frame = Draw();
    ASSERT_TRUE(frame);
    EXPECT_EQ(PixelAt(*frame, 300, 340), kRed);
    EXPECT_EQ(PixelAt(*frame, 520, 340), kBlue);
    // The sprites overlap from x 360 to 460, so this pixel belongs to both.
    EXPECT_EQ(PixelAt(*frame, 380, 420), kBlue) << "the higher order is drawn over the lower";
    EXPECT_EQ(PixelAt(*frame, 450, 350), kGreen) << "the screen canvas is over every world sprite";
    EXPECT_EQ(PixelAt(*frame, 940, 340), kBlack) << "a card's face is over its own frame";
    // x 965 is in the first card's picture and also in the white border of the second, 955 to 975.
    // Drawing all frames first and all faces afterwards would show black here.
    EXPECT_EQ(PixelAt(*frame, 965, 340), kWhite) << "the later card's frame covers the earlier card's face";
    EXPECT_EQ(PixelAt(*frame, 1010, 340), kBlack);
    EXPECT_EQ(PixelAt(*frame, 1500, 340), kClear);
}

TEST_F(SceneRendererTest, ColourTagsColourTheirGlyphsAndTheVisibleLimitHidesTheRest) {
    ASSERT_TRUE(face) << "the system's CJK font is needed";
    const std::string text = "<color=#FF0000>红红红</color><color=#0000FF>蓝蓝蓝</color>";
    TextLabel({100, 100}, text);
    // The limit counts characters that show, not those of the tags: with 3 the whole red part
    // stays and the blue part goes.
    TextLabel({100, 300}, text).maxVisibleCharacters = 3;
    TextLabel({100, 500}, "<color=#FF0000>红红红蓝蓝蓝"); // unclosed: everything after the tag is red

    const SurfacePtr frame = Draw();
    ASSERT_TRUE(frame);
    // Six glyphs of 100 pixels: the red three end before x = 400, the middle of the 600 pixels measured.
    const ColourCount full = CountText(*frame, {100, 100, 600, 150});
    EXPECT_GT(full.red, 500);
    EXPECT_GT(full.blue, 500);
    EXPECT_EQ(full.red, full.redLeftOfMiddle);
    EXPECT_EQ(full.blueLeftOfMiddle, 0);

    const ColourCount typed = CountText(*frame, {100, 300, 600, 150});
    EXPECT_EQ(typed.red, full.red);
    EXPECT_EQ(typed.blue, 0);

    const ColourCount unclosed = CountText(*frame, {100, 500, 600, 150});
    // The last three glyphs turn red as well, so the red count has to grow clearly beyond that of
    // the first three.
    EXPECT_GT(unclosed.red, full.red + 500);
    EXPECT_EQ(unclosed.blue, 0);
}

TEST_F(SceneRendererTest, FillsMissingSpritesAndScrollClipping) {
    Image& bar = Widget<Image>(hud, RectLayout::TopLeft({1400, 600}, {200, 100}));
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0.5f);
    Image& dial = Widget<Image>(hud, RectLayout::TopLeft({1400, 800}, {200, 200}));
    dial.fillMethod = FillMethod::Radial360;
    dial.SetFillAmount(0.25f);
    Image& icon = Widget<Image>(hud, RectLayout::TopLeft({100, 100}, {100, 100}));
    icon.sprite = {"tiny", "blue"};
    icon.fillMethod = FillMethod::Vertical;
    icon.SetFillAmount(0.5f);
    Widget<Image>(hud, RectLayout::TopLeft({1700, 100}, {100, 100})).sprite = {"tiny", "no such sprite"};
    Log::TakeRecent();

    auto& list = Widget<ScrollList>(hud, RectLayout::TopLeft({1700, 300}, {100, 100}));
    for (int i = 0; i < 3; ++i) {
        Widget<Image>(list.gameObject(), {.sizeDelta = {100, 60}}).color = kGreen;
    }

    const SurfacePtr frame = Draw();
    ASSERT_TRUE(frame);
    EXPECT_EQ(PixelAt(*frame, 1450, 650), kWhite);
    EXPECT_EQ(PixelAt(*frame, 1550, 650), kClear);
    EXPECT_EQ(PixelAt(*frame, 1550, 850), kWhite) << "a quarter turn clockwise from the top";
    EXPECT_EQ(PixelAt(*frame, 1450, 850), kClear);
    EXPECT_EQ(PixelAt(*frame, 1550, 950), kClear);
    EXPECT_EQ(PixelAt(*frame, 150, 180), kBlue) << "a vertical fill shows the bottom part";
    EXPECT_EQ(PixelAt(*frame, 150, 120), kClear);
    EXPECT_EQ(PixelAt(*frame, 1750, 350), kGreen);
    EXPECT_EQ(PixelAt(*frame, 1750, 430), kClear) << "entries below the list's edge are cut off";

    int magenta = 0;
    for (int y = 100; y < 200; ++y) {
        for (int x = 1700; x < 1800; ++x) {
            magenta += PixelAt(*frame, x, y) == Color{255, 0, 255, 255} ? 1 : 0;
        }
    }
    EXPECT_GT(magenta, 1000) << "a missing sprite shows as the checker board";
    Draw();
    const std::vector<std::string> lines = Log::TakeRecent();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("tiny/no such sprite") != std::string::npos; }),
              1);
}

// Follows the counter of rasterised texts through a sequence: two labels cost 2, unchanged frames
// cost nothing, a new text makes it 3 and a new visible limit 4. Size is a separate figure, the
// number of textures held now, and falls when a label is no longer drawn.
TEST_F(SceneRendererTest, ALabelIsRasterisedAgainOnlyWhenItChanges) {
    Label& label = TextLabel({100, 100}, "第1年");
    TextLabel({100, 300}, "灵石");
    Draw();
    EXPECT_EQ(renderer.Text().RasterizeCount(), 2u);
    Draw();
    Draw();
    EXPECT_EQ(renderer.Text().RasterizeCount(), 2u);
    label.text = "第2年";
    Draw();
    EXPECT_EQ(renderer.Text().RasterizeCount(), 3u);
    label.maxVisibleCharacters = 1;
    Draw();
    EXPECT_EQ(renderer.Text().RasterizeCount(), 4u);
    label.gameObject().SetActive(false);
    Draw();
    EXPECT_EQ(renderer.Text().Size(), 1u) << "a label no longer drawn gives its texture back";
}

TEST_F(SceneRendererTest, LabelsThatLookAlikeShareOneTexture) {
    ASSERT_TRUE(face) << "the system's CJK font is needed";
    Label& first = TextLabel({100, 100}, "灵石");
    TextLabel({100, 400}, "灵石");
    TextLabel({100, 700}, "灵石").color = kRed;
    // Counts exact white only, so blended edge pixels are left out. The area is 300 wide, room for
    // the three glyphs of the longer text.
    const auto whiteIn = [](const SDL_Surface& frame, int top) {
        int white = 0;
        for (int y = top; y < top + 150; ++y) {
            for (int x = 100; x < 400; ++x) {
                white += PixelAt(frame, x, y) == kWhite ? 1 : 0;
            }
        }
        return white;
    };
    SurfacePtr frame = Draw();
    ASSERT_TRUE(frame);
    EXPECT_EQ(renderer.Text().RasterizeCount(), 2u) << "one texture for the two white labels, one for the red";
    EXPECT_EQ(renderer.Text().Size(), 2u);
    EXPECT_GT(whiteIn(*frame, 100), 500);
    EXPECT_EQ(whiteIn(*frame, 400), whiteIn(*frame, 100)) << "both white labels show the shared texture";

    // Only one user of the shared texture changes. The counter must rise by one and the second
    // label must go on showing the old text, so a texture may not be altered in place while
    // another label uses it.
    first.text = "灵石石";
    frame = Draw();
    EXPECT_EQ(renderer.Text().RasterizeCount(), 3u);
    EXPECT_GT(whiteIn(*frame, 100), whiteIn(*frame, 400)) << "the changed label has its own texture";
    EXPECT_GT(whiteIn(*frame, 400), 500) << "the other keeps the shared one";
}

TEST_F(SceneRendererTest, AComposedCardLooksLikeItsPartsDrawnOneByOneAndFollowsItsNumbers) {
    ASSERT_TRUE(face) << "the system's CJK font is needed";
    // A red frame carrying a number on its face and a bar above its top edge (drawn apart from the face).
    SpriteRenderer& frame = WorldSprite({0.13f, 0.21f}, {1.1f, 1.3f}, 3, {"tiny", "red"});
    GameObject& faceObject = scene.CreateObject("face", &frame.gameObject());
    auto& canvas = faceObject.AddComponent<Canvas>();
    canvas.space = CanvasSpace::World;
    canvas.size = {110, 130};
    canvas.pixelsPerUnit = 100;
    canvas.sortingOrder = 3;
    Label& number = Widget<Label>(faceObject, RectLayout::TopLeft({4, 98}, {32, 30}));
    number.text = "7";
    number.fontSize = 20;
    number.color = kWhite;
    Widget<Image>(faceObject, RectLayout::TopLeft({5, -18}, {100, 14})).color = kGreen;

    ExpectComposedLikePartByPart("as first drawn");
    Draw();
    const std::size_t composed = renderer.Faces().ComposeCount();
    Draw();
    Draw();
    EXPECT_EQ(renderer.Faces().ComposeCount(), composed) << "an unchanged card is not composed again";

    number.text = "12";
    ExpectComposedLikePartByPart("after its number changed");
    EXPECT_EQ(renderer.Faces().ComposeCount(), composed + 1) << "its new number is composed once";

    // Moved, by many pixels and a fraction of one, or by a fraction alone, it keeps its composed face
    // and puts it on the whole pixel its corner falls in: it looks as its parts drawn one by one there.
    for (const Vec3 to : {Vec3{-2.37f, 1.05f, 0}, Vec3{-2.373f, 1.052f, 0}}) {
        frame.gameObject().SetPosition(to);
        const SurfacePtr moved = Draw();
        frame.gameObject().SetPosition(OnItsWholePixel(to, {1.1f, 1.3f}));
        renderer.Faces().enabled = false;
        const SurfacePtr direct = Draw();
        renderer.Faces().enabled = true;
        ASSERT_TRUE(moved && direct);
        EXPECT_LE(LargestDifference(*moved, *direct), 8);
    }
    EXPECT_EQ(renderer.Faces().ComposeCount(), composed + 1) << "a moved card is not composed again";
}

TEST_F(SceneRendererTest, AFaceUnderOpaqueFacesDrawnLaterIsCopiedOnlyWhereItShowsAndKeptWhenTheyMove) {
    ASSERT_TRUE(face) << "the system's CJK font is needed";
    // A stack of three opaque cards, each lower one on top.
    std::vector<GameObject*> cards;
    for (int i = 0; i < 3; ++i) {
        cards.push_back(
            &NumberedCard({0.13f, 0.21f - 0.25f * i, 0}, 3 + i, i % 2 ? "blue" : "red", std::to_string(i + 7)));
    }
    Draw(); // composed whole: whether a face is opaque is known once it is composed
    const std::size_t composed = renderer.Faces().ComposeCount();
    ExpectComposedLikePartByPart("stacked");
    EXPECT_EQ(renderer.Faces().Size(), 3u);

    cards[1]->SetPosition({0.13f, 0.21f, 0}); // right over the bottom card: that one is hidden whole
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
    }
    EXPECT_EQ(renderer.Faces().Size(), 2u) << "a face hidden whole holds no texture";
    ExpectComposedLikePartByPart("one card right over another");
    EXPECT_EQ(renderer.Faces().ComposeCount(), composed) << "what covers a face does not change its look";

    cards[2]->SetPosition({3, 0, 0});
    cards[1]->SetPosition({-3, 0, 0});
    Draw();
    ExpectComposedLikePartByPart("spread out");
    EXPECT_EQ(renderer.Faces().ComposeCount(), composed + 1) << "only the face that was hidden whole";
}

TEST_F(SceneRendererTest, AFaceCutFromTheOtherSideShowsItsOtherPart) {
    ASSERT_TRUE(face) << "the system's CJK font is needed";
    NumberedCard({0.13f, 0.21f, 0}, 3, "red", "7");
    GameObject& over = NumberedCard({0.13f, 0.21f - 0.65f, 0}, 4, "blue", "8");
    Draw();
    ExpectComposedLikePartByPart("its lower half covered");
    over.SetPosition({0.13f, 0.21f + 0.65f, 0});
    ExpectComposedLikePartByPart("its upper half covered");
}

TEST_F(SceneRendererTest, TheScreenshotIsAPngOfTheFrame) {
    WorldSprite({0, 0}, {2, 2}, 0, {"tiny", "blue"});
    Draw();
    const std::filesystem::path path = contentRoot / "shot.png";
    ASSERT_TRUE(window->SaveScreenshot(path));
    SurfacePtr loaded(IMG_Load(path.string().c_str()));
    ASSERT_TRUE(loaded);
    // The loader picks the pixel format from the file, so the picture is brought to RGBA before
    // PixelAt reads it.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    EXPECT_EQ(rgba->w, 1920);
    // The sprite covers pixels 860 to 1060 by 440 to 640, so the centre is blue and the corner
    // keeps the clear colour.
    EXPECT_EQ(PixelAt(*rgba, 960, 540), kBlue);
    EXPECT_EQ(PixelAt(*rgba, 10, 10), kClear);
}

} // namespace
} // namespace engine
