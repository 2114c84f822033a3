/*
 * Assembles a fixed slot scene from three movies loaded synchronously, and handles the
 * command-line side of showing it. takeDemoOption yields a slot name, which buildSlotDemo uses as
 * a folder name under the asset root. The scene is a tree of nested sprites, so each position is
 * relative to its parent, and children added later are drawn over earlier ones; the order of the
 * place calls is therefore the layering.
 */
#include "platform/movie/SlotDemo.h"

#include "platform/core/Log.h"
#include "platform/movie/MovieLoader.h"

namespace vp {

namespace {

// A fresh instance of the symbol a movie's root places under `name`.
DisplayObjectPtr freshNamed(Movie& movie, const std::string& name) {
    // The root's name table gives an instance id; the first placement with that id, searching the
    // frames in order, tells which symbol to instantiate. Null when the name or its placement is
    // not found.
    const auto& data = movie.data();
    const movie::Symbol* root = data.find(data.root);
    if (!root) return nullptr;
    auto it = root->clip.names.find(name);
    if (it == root->clip.names.end()) return nullptr;
    for (const auto& f : root->clip.frames)
        for (const auto& p : f.children)
            if (p.instance == it->second) return movie.instantiate(p.symbol);
    return nullptr;
}

// A null child is skipped, so a symbol that a movie lacks leaves a gap in the scene and the rest
// is still built.
void place(const SpritePtr& parent, const DisplayObjectPtr& child, double x, double y) {
    if (!child) return;
    child->setPosition(x, y);
    parent->addChild(child);
}

}  // namespace

SpritePtr buildSlotDemo(const std::filesystem::path& package, const std::filesystem::path& assetsRoot,
                        const std::string& slot, double stageWidth, double stageHeight) {
    static Logger log("SlotDemo");
    auto scene = std::make_shared<Sprite>();
    auto folder = assetsRoot / "v1" / slot;
    auto bg = MovieLoader::fromFile(folder / "background.vsm");
    auto assets = MovieLoader::fromFile(folder / "assets.vsm");
    auto library = MovieLoader::fromFile(package / "library.vsm");
    // The library is not required here: without it only the win line and the top bar are left out.
    if (!bg.ok() || !assets.ok()) {
        log.error("no art for {} under {}", slot, folder.string());
        return scene;
    }
    assets.movie->prepare(MovieRole::Assets);
    // The backdrop is centred on the stage and never scaled.
    place(scene, bg.movie->named("background_mc"), (stageWidth - 2048) / 2, (stageHeight - 1536) / 2);
    auto slotView = std::make_shared<Sprite>();
    // Centres the 1024-wide layout horizontally and keeps it at the top: a stage 1280 wide gives x
    // = 128, the default stage gives 0.
    slotView->setPosition((stageWidth - 1024) / 2, 0);
    scene->addChild(slotView);
    place(slotView, assets.movie->named("spinnerBG_mc"), 0, 0);

    // Listed by hand because the steps are uneven: 175 to the second reel, then 174 each.
    static const double reelX[5] = {0, 175, 349, 523, 697};
    // Indexed by row, then reel. cherry_mc and watermelon_mc occur twice, and a display object has
    // one parent, so every cell gets a fresh instance from freshNamed.
    static const char* rows[3][5] = {{"cherry_mc", "bar_mc", "plum_mc", "orange_mc", "grapes_mc"},
                                     {"seven_mc_1", "seven_mc_2", "seven_mc_3", "lime_mc", "watermelon_mc"},
                                     {"watermelon_mc", "bonus_mc_2", "smallbar_mc", "scatter_mc_4", "cherry_mc"}};
    auto reels = std::make_shared<Sprite>();
    reels->setPosition(80, 152);
    slotView->addChild(reels);
    for (int r = 0; r < 5; ++r) {
        auto reel = std::make_shared<Sprite>();
        reel->setPosition(reelX[r], 0);
        reels->addChild(reel);
        auto strip = std::make_shared<Sprite>();
        strip->setPosition(6, 6);
        reel->addChild(strip);
        // Rows are 159 apart, at y = 0, 159 and 318 within the strip.
        for (int row = 0; row < 3; ++row) place(strip, freshNamed(*assets.movie, rows[row][r]), 0, row * 159.0);
    }
    // Added after the reels so that it lies over the symbols.
    place(slotView, assets.movie->named("spinnerShadow_mc"), 0, 0);

    if (library.ok()) {
        // The win on the middle row: three straight segments between four dots.
        auto overlay = std::make_shared<Sprite>();
        overlay->setPosition(0, 175);
        auto layer = std::make_shared<Sprite>();
        layer->setPosition(85, -17);
        overlay->addChild(layer);
        // Four segments, each starting 16 right of and 16 below the position of its dot: the first
        // at (73, 233), its dot at (57, 217).
        for (int i = 0; i < 4; ++i) place(layer, library.movie->instantiate("mcLineStraight_yellow"), 57 + 16 + 174.0 * i, 57 + 16 + 160.0);
        // One dot per reel, at x = 57, 231, 405, 579 and 753, added after the segments to cover
        // their ends.
        for (int i = 0; i < 5; ++i) place(layer, library.movie->instantiate("mcLineDotSmall_yellow"), 57 + 174.0 * i, 57 + 160.0);
        slotView->addChild(overlay);
    }
    auto indicator = std::make_shared<Sprite>();
    indicator->setPosition(11, 152);
    slotView->addChild(indicator);
    place(indicator, assets.movie->named("linesIndicatorBar_mc"), 0, 0);
    place(indicator, assets.movie->named("linesIndicatorBar_mc2"), 950, 0);
    // Both bars name their items line1 to line9, but the frames run on: the left bar stops them at
    // frames 1 to 9, the right one at 10 to 18. An item that is not found is skipped.
    for (int bar = 0; bar < 2; ++bar)
        for (int k = 1; k <= 9; ++k)
            if (auto item = assets.movie->namedClip(std::string(bar ? "linesIndicatorBar_mc2" : "linesIndicatorBar_mc") + ".line" + std::to_string(k)))
                item->gotoAndStop(bar ? k + 9 : k);
    place(slotView, assets.movie->named("downButtonBarSlot_mc"), 11, 640);
    // A child of the scene, not of slotView, so the centring offset is applied again. Added last,
    // it lies on top.
    if (library.ok()) place(scene, library.movie->instantiate("mcTopBarGame"), (stageWidth - 1024) / 2, 0);
    return scene;
}

// Resolves the Linux link to the running binary; if that fails, the current directory stands in.
std::filesystem::path executableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

// Compacts argv in place: out never passes i, so no unread argument is overwritten. "app --demo
// slot --x" becomes "app --x" with argc 2, and "slotfruit" is returned. If the option is repeated,
// the last accepted value wins. A name with anything but lower-case letters and digits returns "",
// though its option has already been removed.
std::string takeDemoOption(int& argc, char** argv) {
    std::string slot;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--demo" && i + 1 < argc) {
            std::string v = argv[++i];
            // At least one character must follow "slot:", so a bare "slot:" is passed on to the
            // host together with its "--demo".
            if (v == "slot") slot = "slotfruit";
            else if (v.rfind("slot:", 0) == 0 && v.size() > 5) slot = v.substr(5);
            else argv[out++] = argv[i - 1], argv[out++] = argv[i];  // not ours: the host reports it
            continue;
        }
        // A "--demo" with no value after it also ends up here and stays in the command line.
        argv[out++] = argv[i];
    }
    argc = out;
    // Keeps the convention that argv ends with a null pointer, now at the shortened length.
    argv[argc] = nullptr;
    // A folder name under the asset root, nothing more.
    for (char c : slot)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return {};
    return slot;
}

}  // namespace vp
