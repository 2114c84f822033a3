/*
 * Draws an animated placeholder scene entirely from shapes and text, with no picture files. The
 * constructor builds the backdrop, five masked reels and two text lines, and keeps the parts that
 * move. step then runs on each frame, scrolling the strips and pulsing the title from one shared
 * frame counter.
 */
#include "SplashScene.h"

#include <cmath>
#include <memory>

#include "platform/core/Scheduler.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace velmar {

using namespace vp;

namespace {

class SplashScene : public Sprite {
public:
    SplashScene() {
        auto& g = graphics();
        g.beginLinearGradientFill({{0, 0x1B0B3A, 1}, {1, 0x4A1452, 1}}, 0, 0, 0, 768);
        g.drawRect(0, 0, 1024, 768);
        g.beginFill(0x000000, 0.35);
        g.drawRoundRect(112, 210, 800, 400, 40, 40);
        const std::uint32_t colours[5] = {0xE8443A, 0xF2B705, 0x37B24D, 0x1C7ED6, 0xAE3EC9};
        for (int r = 0; r < 5; ++r) {
            auto reel = add(std::make_shared<Sprite>());
            // Reels are 140 wide at a pitch of 155, leaving gaps of 15: they start at x = 137,
            // 292, 447, 602 and 757.
            reel->setPosition(137 + r * 155, 230);
            auto& rg = reel->graphics();
            rg.beginLinearGradientFill({{0, 0xFFFFFF, 1}, {1, 0xD8D8E8, 1}}, 0, 0, 0, 360);
            rg.drawRoundRect(0, 0, 140, 360, 16, 16);
            auto strip = reel->add(std::make_shared<Sprite>());
            // Four symbols, 120 apart, make a strip of 480 for a window of 360. The spare one
            // fills the bottom while the strip is shifted up by less than 120.
            for (int s = 0; s < 4; ++s) {
                auto sym = strip->add(std::make_shared<Shape>());
                sym->graphics().beginRadialGradientFill({{0, 0xFFFFFF, 1}, {1, colours[(r + s) % 5], 1}}, 70, 60, 60);
                sym->graphics().lineStyle(3, 0x222222, 0.6);
                // Odd sums of reel and symbol index give circles, even ones diamonds, so
                // neighbours differ both down a strip and across reels.
                if ((r + s) % 2) sym->graphics().drawCircle(70, 60, 46);
                else sym->graphics().drawPolygon({70, 14, 116, 60, 70, 106, 24, 60});
                sym->setY(s * 120.0);
            }
            auto window = reel->add(std::make_shared<Shape>());
            window->graphics().beginFill(0);
            window->graphics().drawRect(0, 0, 140, 360);
            // The mask is a child of the reel, not of the strip, so it stays in place while the
            // strip moves behind it.
            strip->setMask(window);
            strips_[r] = strip;
        }
        title_ = add(std::make_shared<TextField>());
        title_->setFont("Arial");
        title_->setSize(72);
        title_->setBold(true);
        title_->setTextColor(0xFFD43B);
        title_->setBoxSize(1024, 100);
        title_->setAlign(TextField::Align::Center);
        title_->setText("Velmar Slots");
        title_->setY(80);
        auto sub = add(std::make_shared<TextField>());
        sub->setFont("Arial");
        sub->setSize(26);
        sub->setTextColor(0xFFFFFF);
        sub->setBoxSize(1024, 40);
        sub->setAlign(TextField::Align::Center);
        sub->setText("Loading the lobby\u2026");
        sub->setY(660);
        // Without a scheduler the scene still appears, but stands still.
        if (Scheduler::hasInstance()) ticks_.onFrame(FramePhase::EnterFrame, [this] { step(); });
    }

private:
    void step() {
        ++frame_;
        for (int r = 0; r < 5; ++r) {
            const double speed = 3 + r;
            // The offset stays above -120 and wraps to 0. Reel 4 moves 7 per frame: at frame 18
            // the distance is 126, so y is -6.
            strips_[r]->setY(-std::fmod(frame_ * speed, 120.0));
        }
        // Keeps alpha between 0.6 and 1.0, with a full pulse about every 63 frames.
        title_->setAlpha(0.8 + 0.2 * std::sin(frame_ / 10.0));
    }

    std::shared_ptr<Sprite> strips_[5];
    std::shared_ptr<TextField> title_;
    long frame_ = 0;
    TaskScope ticks_;
};

}  // namespace

vp::DisplayObjectPtr makeSplashScene(vp::Stage&) { return std::make_shared<SplashScene>(); }

}  // namespace velmar
