// Frame cost of a slot-like scene at 1024 x 768 against the floor (clearing the
// frame and copying the background), on one core.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "platform/core/Scheduler.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

using namespace vp;

namespace {

BitmapDataPtr background() {
    auto bd = std::make_shared<BitmapData>(1024, 768, false, 0xFF000000);
    auto& px = bd->image()->pixels;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            px[std::size_t(y) * 1024 + x] = 0xFF000000u | (std::uint32_t(x / 4) << 16) | (std::uint32_t(y / 3) << 8) | 0x40;
    bd->changed();
    return bd;
}

BitmapDataPtr symbol(std::uint32_t colour) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginRadialGradientFill({{0, 0xFFFFFF, 1}, {1, colour, 1}}, 75, 75, 70);
    s->graphics().drawCircle(75, 75, 65);
    auto bd = std::make_shared<BitmapData>(150, 150, true, 0);
    bd->draw(*s);
    return bd;
}

struct SlotScene {
    StagePtr stage = std::make_shared<Stage>();
    BitmapDataPtr bg = background();

    SlotScene() {
        stage->add(std::make_shared<Bitmap>(bg));
        const std::uint32_t colours[5] = {0xE8443A, 0xF2B705, 0x37B24D, 0x1C7ED6, 0xAE3EC9};
        BitmapDataPtr symbols[5];
        for (int i = 0; i < 5; ++i) symbols[i] = symbol(colours[i]);
        for (int r = 0; r < 5; ++r) {
            auto reel = stage->add(std::make_shared<Sprite>());
            reel->setPosition(120 + r * 160, 150);
            auto strip = reel->add(std::make_shared<Sprite>());
            strip->setY(-37.5);  // mid-spin: between whole symbols
            for (int s = 0; s < 4; ++s) {
                auto b = strip->add(std::make_shared<Bitmap>(symbols[(r + s) % 5], false, true));
                b->setY(s * 150.0);
                b->setScaleX(1.0 + 0.01 * r);
            }
            auto window = reel->add(std::make_shared<Shape>());
            window->graphics().beginFill(0);
            window->graphics().drawRect(0, 0, 154, 450);
            strip->setMask(window);
        }
        for (int i = 0; i < 20; ++i) {
            auto rr = stage->add(std::make_shared<Shape>());
            rr->graphics().beginLinearGradientFill({{0, 0x3355AA, 0.9}, {1, 0x112244, 0.9}}, 0, 0, 0, 40);
            rr->graphics().drawRoundRect(0, 0, 90, 40, 16, 16);
            rr->setPosition(10 + (i % 10) * 100, i < 10 ? 620 : 680);
        }
        for (int i = 0; i < 10; ++i) {
            auto t = stage->add(std::make_shared<TextField>());
            t->setFont("Arial");
            t->setSize(18);
            t->setBold(i % 2);
            t->setTextColor(0xFFFFFF);
            t->setBoxSize(90, 30);
            t->setText("$" + std::to_string(1000 * (i + 1)));
            t->setPosition(15 + i * 100, 625);
        }
        auto card = stage->add(std::make_shared<Sprite>());
        auto face = card->add(std::make_shared<Bitmap>(symbols[0], false, true));
        face->setX(-75);
        card->setPosition(512, 40);
        card->setPerspective(50, Point{512, 115});
        card->setRotationY(45);
    }
};

void BM_SlotScene(benchmark::State& state) {
    ManualLoop loop;
    SlotScene scene;
    Image frame(1024, 768, false);
    for (auto _ : state) {
        Renderer::renderFrame(frame, *scene.stage, Matrix{}, 0xFF000000u);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_SlotScene)->Unit(benchmark::kMillisecond);

void BM_Floor(benchmark::State& state) {
    auto bg = background();
    Image frame(1024, 768, false);
    for (auto _ : state) {
        std::memset(frame.pixels.data(), 0, frame.pixels.size() * 4);
        std::memcpy(frame.pixels.data(), bg->image()->pixels.data(), frame.pixels.size() * 4);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
