// The slot screen's small parts in the application's library: the free-spin
// counter, the star progress bar with its stars, and the quest badge.
#include <cmath>

#include "Art.h"
#include "Widgets.h"

namespace artgen {

namespace {

TextStyle style(double size, std::uint32_t color) {
    TextStyle s;
    s.size = size;
    s.color = color;
    return s;
}

// A panel over the reels' top row: "FREE SPINS" over two digits, room for the
// multiplier badge around (152, 63).
void freeSpinCounter(Movie& m) {
    auto& digit = m.clip("freeSpinDigit", 10);
    for (int f = 1; f <= 10; ++f) digit.add(m.text(std::to_string(f % 10), 48, 64, style(54, 0xffe08a)), "", 0, 0, f, f);
    digit.stop(1);
    auto& fsc = m.clip("mcFreeSpinCounter");
    fsc.add(m.shape(panel(0, 0, 304, 126, 18, 0x2a0a4a)));
    fsc.add(m.shape({rrect(10, 8, 284, 30, 12, vgrad(8, 38, 0xc07aff, 0x6a1ab8))}));
    fsc.add(m.text("FREE SPINS", 284, 30, style(20, 0xffffff)), "", 10, 11);
    fsc.add(m.shape({rrect(98, 46, 108, 72, 10, solid(0x000000, 0.55))}));
    fsc.add("freeSpinDigit", "mcDigit10", 104, 50);
    fsc.add("freeSpinDigit", "mcDigit1", 152, 50);
}

// The bar rides just above the reel window: drawn above its origin, level with
// the stars (their centres at y -16). Frame 1 of the shine is a soft glint at the
// head of the fill; played, it flares once and comes back to rest and stops, so a
// still screen has nothing left to redraw.
void progressBar(Movie& m) {
    constexpr double W = 580, H = 12, Y = -22;
    auto& spb = m.clip("mcSlotProgressBar");
    spb.add(m.shape({outlined(rrect(0, Y, W, H, H / 2, solid(0x12061e, 0.85)), 2, 0x000000, 0.6)}));
    spb.add(m.shape({rect(0, Y, W, H, vgrad(Y, Y + H, 0xfff08a, 0xe0900a))}), "slot_progress_bar_progress", 0, 0).mask = 4;
    spb.add(m.shape({rect(2, Y + 2, W - 4, 3, solid(0xffffff, 0.35))}));
    spb.add(m.shape({rrect(0, Y, W, H, H / 2, solid(0xffffff))}));  // the fill's mask
    constexpr int kShineFrames = 16;
    auto& shine = m.clip("slotProgressShine", kShineFrames);
    shine.add(m.shape({circle(0, 0, 9, radial(0, 0, 9, 0xffffff, 0xfff08a, 0))}), "", 0, Y + H / 2).alpha = 0.75;
    shine.animate(shine.lastInstance(), 2, kShineFrames, [](int f, Placement& p) {
        const double k = std::sin((f - 1) * M_PI / (kShineFrames - 1));  // 0 at both ends
        p.scaleX = 1 + 2.2 * k;
        p.scaleY = 1 + 0.8 * k;
        p.alpha = 0.75 + 0.25 * k;
    });
    shine.stop(kShineFrames);  // played from frame 1, which carries no stop
    spb.add("slotProgressShine", "slot_progress_bar_anim", 0, 0);

    auto& sps = m.clip("mcSlotProgressBarStar", 10);
    sps.add(m.shape({outlined(star(0, 0, 9, 4, 5, solid(0x000000, 0.6)), 1, 0x6a4200, 0.8)}));
    sps.add(m.shape({outlined(star(0, 0, 9, 4, 5, vgrad(-9, 9, 0xfff08a, 0xe0900a)), 1, 0x6a4200)}), "", 0, 0, 2, 10);
    sps.animate(sps.lastInstance(), 2, 10, [](int f, Placement& p) { p.scaleX = p.scaleY = 0.2 + 0.8 * (f - 1) / 9.0 + (f < 10 ? 0.3 : 0); });
    sps.stop(1).stop(10);
}

// A gold medallion with the quest type's glyph, a "NEW" tag or a tick, and the
// time left below; 72 x 82 from its top-left corner.
void questIcon(Movie& m) {
    auto& kind = m.clip("questIconKind", 7);
    const char* glyphs[] = {"$", "5", "x2", "\u21BB", "B", "\u2605", "L"};
    for (int f = 1; f <= 7; ++f) kind.add(m.text(glyphs[f - 1], 64, 40, style(30, 0x4a2400)), "", 4, 12, f, f);
    kind.stop(1);
    auto& quest = m.clip("mcQuestIcon");
    quest.add(m.shape({circle(36, 33, 33, solid(0x000000, 0.35)),
                       outlined(circle(36, 32, 30, vgrad(2, 62, 0xfff08a, 0xd89a1a)), 3, 0x6a4200),
                       ellipse(16, 8, 40, 18, solid(0xffffff, 0.35))}));
    quest.add("questIconKind", "icon", 0, 0);
    auto& fresh = m.clip("questNewMark");
    fresh.add(m.shape({outlined(rrect(0, 0, 34, 16, 8, solid(0xe0201a)), 1.5, 0xffffff)}));
    fresh.add(m.text("NEW", 34, 14, style(10, 0xffffff)), "", 0, 1);
    quest.add("questNewMark", "new_mark", 40, -2);
    auto& done = m.clip("questCompleteMark");
    done.add(m.shape({outlined(circle(10, 10, 10, solid(0x22b83a)), 2, 0xffffff)}));
    done.add(m.text("\u2714", 20, 18, style(12, 0xffffff)), "", 0, 1);
    quest.add("questCompleteMark", "complete_mark", 50, 44);
    auto& timer = m.clip("questTimer");
    timer.add(m.shape({outlined(rrect(0, 0, 72, 18, 9, solid(0x000000, 0.75)), 1, 0xd8a84a, 0.8)}));
    timer.add(m.text("01h 30m", 72, 16, style(11, 0xffffff)), "timer_txt", 0, 1);
    quest.add("questTimer", "timer", 0, 64);
}

}  // namespace

void buildSlotDetailsArt(Movie& m) {
    freeSpinCounter(m);
    progressBar(m);
    questIcon(m);
}

}  // namespace artgen
