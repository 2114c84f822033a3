/*
 * Renders small scenes through vt::renderScene and compares each with a stored picture through
 * vt::matchesGolden. The last argument names the picture, so it has to differ from test to test.
 * Where a result can be told in numbers, such as a position, a text's width or a blurred pixel, it
 * is also checked directly, which pins down the cause better than a picture that differs.
 */
#include <gtest/gtest.h>

#include "support/Golden.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

using namespace vp;

namespace {

// A 32 x 32 picture: four coloured quarters with a transparent hole in the middle.
BitmapDataPtr quarters() {
    // Starts fully transparent. The order of the fills matters: the last one replaces the middle 8
    // by 8 pixels of all four quarters, so it has to come after them. The lower right quarter has
    // alpha 0x80, about half, to show blending.
    auto bd = std::make_shared<BitmapData>(32, 32, true, 0);
    bd->fillRect({0, 0, 16, 16}, 0xFFE04040);
    bd->fillRect({16, 0, 16, 16}, 0xFF40C040);
    bd->fillRect({0, 16, 16, 16}, 0xFF4060E0);
    bd->fillRect({16, 16, 16, 16}, 0x80F0F040);
    bd->fillRect({12, 12, 8, 8}, 0x00000000);
    return bd;
}

ShapePtr box(double w, double h, std::uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

}  // namespace

TEST(RenderGolden, Shapes) {
    auto root = std::make_shared<Sprite>();
    auto s = root->add(std::make_shared<Shape>());
    // Commands add up in one drawing, and a fill or line style holds for the shapes after it until
    // another is set.
    auto& g = s->graphics();
    g.beginFill(0x3366CC);
    g.drawRect(10, 10, 60, 40);
    // Runs from x = 80 to x = 190, exactly the width of the rounded rectangle below, while the
    // alpha falls from 1 to 0.5.
    g.beginLinearGradientFill({{0, 0xFF0000, 1}, {1, 0x0000FF, 0.5}}, 80, 0, 190, 0);
    g.lineStyle(2, 0xFFFFFF, 1);
    g.drawRoundRect(80, 10, 110, 40, 20, 12);
    // Without arguments this ends the white line; otherwise the circle and the ellipse would get
    // an outline as well.
    g.lineStyle();
    g.beginFill(0x00CC66, 0.6);
    g.drawCircle(40, 95, 30);
    // The radius of 35 is half the ellipse's width, so the outer colour is reached at its left and
    // right ends only; above and below, the ellipse ends 20 from the centre.
    g.beginRadialGradientFill({{0, 0xFFFF00, 1}, {1, 0xFF8800, 1}}, 120, 95, 35);
    g.drawEllipse(85, 75, 70, 40);
    g.beginFill(0xCC33CC);
    g.lineStyle(1, 0x000000);
    g.drawPolygon({160, 130, 195, 70, 195, 130});
    g.endFill();
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*root, 200, 140), "shapes"));
}

TEST(RenderGolden, BitmapsUnderTransformsShareOnePixelBuffer) {
    auto root = std::make_shared<Sprite>();
    auto data = quarters();
    auto plain = root->add(std::make_shared<Bitmap>(data));
    plain->setPosition(10.4, 10.6);  // snapped to whole pixels
    auto scaled = root->add(std::make_shared<Bitmap>(data));
    scaled->setPosition(60, 10);
    scaled->setScale(2);
    auto rotated = root->add(std::make_shared<Bitmap>(data, false, true));
    rotated->setPosition(150, 20);
    rotated->setRotation(30);
    rotated->setScale(1.5);
    // The second BitmapData is made from the first one's image instead of being filled anew, and
    // the check below expects both to return the same image.
    auto flipped = root->add(std::make_shared<Bitmap>(std::make_shared<BitmapData>(data->image())));
    // Mirrors x as 50 - x: the picture, 32 wide, covers x from 18 to 50 and y from 60 to 92.
    flipped->setMatrix(Matrix{-1, 0, 0, 1, 50, 60});
    flipped->setAlpha(0.5);
    EXPECT_EQ(flipped->bitmapData()->image(), data->image());
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*root, 220, 110), "bitmaps"));
}

TEST(RenderGolden, MasksClipAnyObjectAndAreNotDrawn) {
    auto root = std::make_shared<Sprite>();
    auto content = root->add(std::make_shared<Sprite>());
    for (int i = 0; i < 5; ++i) {
        auto stripe = content->add(box(20, 100, i % 2 ? 0xFFCC00 : 0x0066FF));
        stripe->setX(i * 20.0);
    }
    auto circle = root->add(std::make_shared<Shape>());
    circle->graphics().beginFill(0xFF0000, 0);  // a mask's own alpha is not its coverage
    circle->graphics().drawCircle(50, 50, 40);
    content->setMask(circle);
    auto reel = root->add(std::make_shared<Sprite>());
    reel->setX(110);
    auto strip = reel->add(std::make_shared<Bitmap>(quarters()));
    strip->setScale(3);
    strip->setY(-20);
    auto window = reel->add(box(80, 60, 0));
    // Mask and strip sit in the same moved parent. In the root's space the window spans x 115 to
    // 195 and y 20 to 80; the strip ends at y = 76, so the lowest 4 rows stay empty.
    window->setPosition(5, 20);
    strip->setMask(window);
    // A picture as a mask: its pixels' alpha is the coverage.
    auto lit = root->add(box(60, 60, 0xFFFFFF));
    lit->setPosition(205, 20);
    auto stencil = root->add(std::make_shared<Bitmap>(quarters()));
    stencil->setPosition(205, 20);
    // Scales 32 pixels to 60, so the stencil lies exactly over lit. Its hole, pixels 12 to 20,
    // cuts out 22.5 to 37.5 of lit, and its half-transparent quarter shows lit at about half
    // strength.
    stencil->setScale(60.0 / 32);
    lit->setMask(stencil);
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*root, 270, 100), "masks"));
}

TEST(RenderGolden, TextLayoutAlignmentAndAutoSize) {
    auto root = std::make_shared<Sprite>();
    auto add = [&](double x, double y) {
        auto t = root->add(std::make_shared<TextField>());
        t->setPosition(x, y);
        t->setTextColor(0xFFFFFF);
        return t;
    };
    auto left = add(5, 5);
    left->setFont("Arial");
    left->setSize(16);
    left->setText("Plain <b>text</b> & more");
    left->setBoxSize(230, 24);
    auto centred = add(100, 32);
    centred->setBoxSize(50, 20);
    centred->setFont("Arial");
    centred->setSize(30);
    centred->setBold(true);
    // Set before the text, so the box has to adapt when the text arrives. It began at x = 100 with
    // width 50, centre 125; whatever width it takes, x must shift by half the difference.
    centred->setAutoSize(TextField::AutoSize::Center);
    centred->setText("42%");
    EXPECT_NEAR(centred->x() + centred->boxWidth() / 2, 125, 0.5);  // the centre stays
    auto wrapped = add(5, 75);
    wrapped->setBoxSize(110, 80);
    wrapped->setMultiline(true);
    wrapped->setWordWrap(true);
    wrapped->setAlign(TextField::Align::Right);
    wrapped->setSize(12);
    wrapped->setText("Words wrap inside the box\nand new lines break");
    auto spaced = add(120, 80);
    spaced->setBoxSize(120, 30);
    spaced->setSize(20);
    spaced->setLetterSpacing(-2);
    spaced->setTextColor(0xE30A17);
    spaced->setText("TIGHT");
    EXPECT_GT(left->textWidth(), 100);
    EXPECT_GT(wrapped->textHeight(), 2 * 12);
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*root, 240, 150), "text"));
}

TEST(RenderGolden, ColourTransformAndBlur) {
    auto root = std::make_shared<Sprite>();
    auto tinted = root->add(std::make_shared<Sprite>());
    tinted->add(std::make_shared<Bitmap>(quarters()))->setScale(2);
    tinted->add(box(30, 20, 0x808080))->setPosition(0, 70);
    ColorTransform half;
    half.redMultiplier = half.greenMultiplier = half.blueMultiplier = 0.5;
    // Blue becomes half its value plus 60, so 0xE0, or 224, gives 112 + 60 = 172, while red and
    // green are just halved. Set on the parent, it applies to the bitmap and the box alike.
    half.blueOffset = 60;
    tinted->setColorTransform(half);

    // Draw a scene into pixels, blur them, show them.
    auto scene = std::make_shared<Sprite>();
    scene->add(box(40, 40, 0xFFFFFF))->setPosition(10, 10);
    auto blurred = std::make_shared<BitmapData>(60, 60, false, 0xFF000000);
    blurred->draw(*scene);
    // The white box spans 10 to 50. Its middle is 20 pixels from an edge and (1, 1) is 9 pixels
    // outside, both beyond the reach of two passes of size 4, so they keep pure white and black.
    // Column 10 is the first white one and must come out as a grey in between.
    blurred->boxBlur(4, 4, 2);
    EXPECT_EQ(blurred->getPixel32(30, 30), 0xFFFFFFFFu);
    EXPECT_EQ(blurred->getPixel32(1, 1), 0xFF000000u);
    const std::uint32_t edge = blurred->getPixel32(10, 30);
    EXPECT_GT(edge & 0xFF, 0x40u);
    EXPECT_LT(edge & 0xFF, 0xC0u);
    auto shown = root->add(std::make_shared<Bitmap>(blurred));
    shown->setX(80);
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*root, 150, 100), "colour_blur"));
}

TEST(RenderGolden, PerspectiveFlipAndClearMatrix3D) {
    auto root = std::make_shared<Sprite>();
    auto makeCard = [&](double x) {
        auto card = root->add(std::make_shared<Sprite>());
        auto face = card->add(std::make_shared<Bitmap>(quarters(), false, true));
        face->setScale(3);
        card->setPosition(x, 20);
        // The projection centre lies on the card's left edge, about which it turns, and halfway
        // down the face, which is 32 * 3 = 96 high.
        card->setPerspective(50, Point{x, 20 + 48});
        return card;
    };
    auto flipping = makeCard(20);
    flipping->setRotationY(60);
    auto reset = makeCard(130);
    reset->setRotationY(80);
    // Must undo the turn and the perspective but keep the card where it was placed, at x = 130.
    reset->clearMatrix3D();
    EXPECT_FALSE(reset->is3D());
    EXPECT_EQ(reset->x(), 130);
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*root, 240, 140), "card_flip"));
}

TEST(RenderGolden, ClipSteppingThroughLabelledFrames) {
    ManualLoop loop;
    auto def = std::make_shared<ClipDefinition>();
    const std::uint32_t colours[3] = {0xCC2222, 0x22CC22, 0x2222CC};
    def->frames.resize(3);
    for (int f = 0; f < 3; ++f) {
        ChildPlacement p;
        p.instanceId = f + 1;
        // The factory runs after this loop has moved on, so colour and index are captured by
        // value. The boxes are 20, 30 and 40 wide.
        p.factory = [c = colours[f], f] { return box(20 + 10 * f, 30, c); };
        p.matrix = Matrix::translation(5 * f, 5);
        def->frames[f].children = {p};
    }
    // Labels use frame numbers from 1, while def->frames is indexed from 0: "red" names frames[0].
    def->labels = {{"red", 1}, {"green", 2}, {"blue", 3}};
    auto clip = std::make_shared<MovieClip>(def);
    auto strip = std::make_shared<BitmapData>(150, 40, false, 0xFF000000);
    // Out of order on purpose: the clip must jump back from frame 3 to 1 as well as forward to 2.
    // Each picture goes to its frame's own slot, so "blue" lands at x = 100 although it is drawn
    // first.
    for (const char* label : {"blue", "red", "green"}) {
        clip->gotoAndStop(label);
        const double slot = clip->currentFrame() - 1;
        // Limits the drawing to one slot of the strip. The widest box starts at 10 and ends at 50,
        // just filling its slot.
        const Rect cell{slot * 50, 0, 50, 40};
        strip->draw(*clip, Matrix::translation(slot * 50, 0), nullptr, &cell);
    }
    auto root = std::make_shared<Sprite>();
    root->add(std::make_shared<Bitmap>(strip));
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*root, 150, 40), "clip_frames"));
}
