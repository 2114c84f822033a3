/*
 * Holds the fixed table of slot looks that main() walks to draw the art, one job per row. Job i is
 * later paired with row i, so the order must stay the same within a run but carries no other
 * meaning there. A row's slotName becomes a folder name and part of the icon's file name, so it
 * has to be unique and valid in a path.
 */
#include "Themes.h"

namespace artgen {

// The static is built once, on the first call, even if threads call together. The reference stays
// good until exit, which lets main() pass std::cref of a row to its worker threads.
const std::vector<Theme>& themes() {
    // Values are positional, in the order of Theme's fields, so two swapped colours still compile.
    static const std::vector<Theme> t = {
        {"slotaztecs", "AZTEC GOLD", 0x0b3d2e, 0x3f2a10, 0xc9962c, 0x5a3b10, 0x2fd18b, 0xfff6e0, "sun", 0.94, false},
        {"slotcallofwin", "CALL OF WIN", 0x1b2430, 0x3a3f22, 0x8d9a5b, 0x2d331a, 0xff7a1a, 0xf1f3ea, "target", 0.89, false},
        {"slotdolphin", "DOLPHIN REEF", 0x0a4a8c, 0x05264d, 0x2bb5d8, 0x0b4f73, 0x7ff6ff, 0xeefcff, "wave", 1.12, false},
        {"slotegypt", "PHARAOH'S TREASURE", 0x2b1a4a, 0xc28a3a, 0xe2b34a, 0x6e4a12, 0x39c6e8, 0xfff7e3, "eye", 0.92, false},
        {"slotfarm", "HAPPY FARM", 0x58b7ea, 0x4f9a2b, 0xc8793b, 0x6b3c16, 0xffd23f, 0xfffbea, "sun", 1.1, false},
        {"slotfruit", "FRUIT PARTY", 0x5a0f59, 0x1d0a3a, 0xe83f8e, 0x6d1544, 0xffd400, 0xfff3fb, "star", 1.0, true},
        {"slotgangsta", "GANGSTA CITY", 0x16161d, 0x3a2a1d, 0x9c7a3c, 0x2e2416, 0xd62b2b, 0xf4efe6, "diamond", 0.85, false},
        {"slotgladiator", "GLADIATOR ARENA", 0x5c1f14, 0x2a1a12, 0xb8862f, 0x4f2d0c, 0xe03a24, 0xfff4e2, "shield", 0.9, false},
        {"slotjungle", "JUNGLE QUEST", 0x0f4d1f, 0x1f2b0c, 0x6d9a2a, 0x2f4a0f, 0xffc21a, 0xf3ffe8, "leaf", 1.03, true},
        {"slotmiamibar", "MIAMI NIGHTS", 0x2a0b4f, 0x0b1f4f, 0xff4fb3, 0x6a1a5e, 0x32f0ff, 0xfdf0ff, "star", 1.06, false},
        {"slotnewyear", "NEW YEAR JOY", 0x0d2a5c, 0x1d4a8a, 0xd8e6f5, 0x5a7aa8, 0xe8313a, 0xffffff, "snow", 1.15, false},
        {"slotorcs", "ORC FORTRESS", 0x22301a, 0x141a0e, 0x6e6e52, 0x2e2e1e, 0x9cff3a, 0xeef2e0, "skull", 0.8, false},
        {"slotpirates", "PIRATE GOLD", 0x0c2f4f, 0x3b2a16, 0xa06b2e, 0x4a2c0e, 0xf2c230, 0xfff5e0, "skull", 0.95, true},
        {"slotvampires", "VAMPIRE NIGHT", 0x1a0612, 0x3d0814, 0x8a1024, 0x3a0610, 0xff2a4a, 0xf7eef0, "moon", 0.87, false},
        {"slotwildwest", "WILD WEST", 0xe8a04a, 0x6b3a16, 0x9a5a24, 0x4a2a0e, 0xffd86a, 0xfff3df, "star", 0.97, false},
    };
    return t;
}

}  // namespace artgen
