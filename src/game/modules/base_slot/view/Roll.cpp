/*
 * Moves a strip of cells down frame by frame and takes each cell that leaves the bottom back to
 * the top with a new picture. _picItemsArray stays sorted from top to bottom, so its back is the
 * next cell to wrap. startSpin runs the frame loop until stopSpin has stacked three result
 * pictures; the following wraps use them up, and one more wrap calls stop, which tweens the cells
 * home and runs the callback. Win blinking works on the settled cells and is ended by the next
 * spin.
 */
#include "modules/base_slot/view/Roll.h"

#include <cmath>

#include "framework/display/Mask.h"
#include "framework/utils/RandomSource.h"
#include "modules/base_slot/view/pics/BonusPic.h"
#include "modules/base_slot/view/pics/ScatterPic.h"
#include "modules/base_slot/view/pics/WildPic.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Tweens.h"
#include "utils/AssetGetter.h"
#include "utils/SoundFactory.h"

namespace velmar {

// Ordered by symbol id less one, so id 5 is "lime_mc". The first three names carry the suffix of
// reel 1, which does for fillers; results build the name with their own reel number.
const std::array<const char*, 11> Roll::ASSET_NAMES = {
    "seven_mc_1", "scatter_mc_1", "bonus_mc_1", "grapes_mc", "lime_mc",    "plum_mc",
    "watermelon_mc", "orange_mc", "cherry_mc",  "bar_mc",    "smallbar_mc",
};

namespace {
const vp::Logger& log() {
    static const vp::Logger l("Roll");
    return l;
}
// Resting y of cell k: -159, 0, 159, 318 and 477. Cells 1 to 3 are the visible rows, with a spare
// above and one below.
double home(std::size_t k) { return Roll::kPitch * (double(k) - 1); }
}  // namespace

Roll::Roll() {
    setMouseChildren(false);
}

Roll::~Roll() = default;

void Roll::initInstance(std::shared_ptr<vp::DisplayObject> assetsInfo, std::shared_ptr<vp::DisplayObject> /*soundsInfo*/) {
    assets_ = std::move(assetsInfo);
    if (strip_) removeChild(strip_);
    if (window_) removeChild(window_);
    _picItemsArray.clear();
    strip_ = std::make_shared<vp::Sprite>();
    strip_->setPosition(kStripX, kStripY);
    addChild(strip_);
    for (std::size_t k = 0; k < kCells; ++k) {
        auto cell = std::make_shared<RollPicItem>();
        cell->setY(home(k));
        cell->addItem(filler());
        strip_->addChild(cell);
        _picItemsArray.push_back(cell);
    }
    window_ = std::make_shared<Mask>(kWindowW, kWindowH);
    window_->setPosition(kWindowX, kWindowY);
    addChild(window_);
    strip_->setMask(window_);
    _isCurrentWinItemVisible = true;
}

std::shared_ptr<vp::Bitmap> Roll::stillPicture(const std::string& name) {
    auto bitmap = AssetGetter::getSkinAsBitmap(assets_, name);
    if (!bitmap) log().warn("the assets movie has no symbol \"{}\"", name);
    return bitmap;
}

std::shared_ptr<vp::Bitmap> Roll::filler() {
    // Rounding gives the indexes 0 to 10, with the two end symbols getting about half the share of
    // the others if random01 is uniform.
    const auto i = static_cast<std::size_t>(std::lround(10 * random01()));
    return stillPicture(ASSET_NAMES[std::min<std::size_t>(i, ASSET_NAMES.size() - 1)]);
}

void Roll::fillRandomImage(RollPicItem& cell) {
    if (_resultItems.empty()) {
        cell.addItem(filler());
        return;
    }
    // Taken from the back, so the bottom symbol enters first and the strip carries it down below
    // the other two.
    auto item = std::move(_resultItems.back());
    _resultItems.pop_back();
    cell.addRealItem(std::move(item));
    // The top symbol has just entered at cell 0 and needs one more wrap to reach row 0, so the
    // stop waits for it.
    if (_resultItems.empty()) _stopOnNext = true;
}

void Roll::startSpin() {
    if (!strip_) return;
    // The reel first pulls back: the per-frame steps are -4, -6, -8, -5 and -2, 25 px up in all,
    // before it runs down. The spare cell below fills the gap this opens.
    SPEED = -2;
    _axeleration = -2;
    stopFade();
    loop_.cancelAll();
    spinning_ = true;
    loop_.onFrame(vp::FramePhase::EnterFrame, [this] { onFrame(); });
}

void Roll::onFrame() {
    // Once the speed reaches -8 the acceleration turns to 3, and from -8 it lands on exactly 100
    // after 36 frames.
    if (SPEED < -6) _axeleration = ACCELERATION;
    if (SPEED < MAX_SPEED) SPEED += _axeleration;
    for (auto& cell : _picItemsArray) cell->setY(cell->y() + SPEED);
    auto lowest = _picItemsArray.back();
    // One wrap per frame is enough, because the top speed of 100 px is less than the pitch of 159.
    if (lowest->y() <= kLowestHome) return;
    if (_stopOnNext) {
        stop();
        return;
    }
    _picItemsArray.pop_back();
    _picItemsArray.insert(_picItemsArray.begin(), lowest);
    fillRandomImage(*lowest);
    // Placed from its neighbour and not at a fixed y, so the overshoot is kept. If the lowest cell
    // left at 500, the next one down the list is at -136 and this goes to -295.
    lowest->setY(_picItemsArray[1]->y() - kPitch);
}

void Roll::stop() {
    loop_.cancelAll();
    spinning_ = false;
    auto lowest = _picItemsArray.back();
    _picItemsArray.pop_back();
    _picItemsArray.insert(_picItemsArray.begin(), lowest);
    // The result stack is empty by now, so this is a filler for the spare cell, and the three
    // results move to cells 1 to 3.
    fillRandomImage(*lowest);
    lowest->setY(_picItemsArray[1]->y() - kPitch);
    _stopOnNext = false;
    for (std::size_t k = 0; k < _picItemsArray.size(); ++k)
        tasks_.adopt(vp::tween(_picItemsArray[k], kSettleSeconds, {{vp::Prop::Y, home(k)}}, vp::Ease::BackOut).task());
    const std::string sound = _stopSoundType == "default" ? "stopSound_mc" : "bonusStopSound_mc";
    tasks_.callLater(kStopSoundDelay, [sound] { SoundFactory::playSound(sound); });
    // The member is emptied before the call, so the callback can set a new one without it being
    // cleared afterwards.
    auto next = std::move(stopFunction_);
    stopFunction_ = nullptr;
    if (next) next();
}

void Roll::stopSpin(const std::array<int, 3>& result, std::string soundType, std::function<void()> stopFunction) {
    _stopSoundType = std::move(soundType);
    stopFunction_ = std::move(stopFunction);
    // Pictures must be stacked one at a time, since generateRealItems searches _resultItems for a
    // special clip already in use.
    _resultItems.clear();
    for (int id : result) _resultItems.push_back(generateRealItems(id));
}

vp::DisplayObjectPtr Roll::generateRealItems(int itemId) {
    // Ids 1 to 3 use the clip of this reel: id 2 on reel 4 looks for "scatter_mc_4".
    const char* stem = itemId == WILD_ID ? "seven_mc_" : itemId == SCATTER_ID ? "scatter_mc_" : itemId == BONUS_ID ? "bonus_mc_" : nullptr;
    if (stem) {
        const std::string name = stem + std::to_string(rollId_);
        auto clip = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(assets_, name));
        // The movie holds one live clip per special and reel: a second one of a
        // result on this reel shows as a still picture, so both cells show it.
        bool taken = false;
        for (const auto& pending : _resultItems)
            if (auto* pic = dynamic_cast<SpecialPic*>(pending.get()); pic && pic->skin() == clip) taken = true;
        if (clip && !taken) {
            std::shared_ptr<SpecialPic> pic;
            if (itemId == WILD_ID) pic = std::make_shared<WildPic>();
            else if (itemId == SCATTER_ID) pic = std::make_shared<ScatterPic>();
            else pic = std::make_shared<BonusPic>();
            pic->initInstance(clip);
            return pic;
        }
        if (!clip) log().warn("the assets movie has no clip \"{}\"", name);
        auto holder = std::make_shared<vp::Sprite>();
        if (auto still = stillPicture(name)) holder->addChild(still);
        return holder;
    }
    auto holder = std::make_shared<vp::Sprite>();
    // An unknown id gives an empty sprite, so the stack still holds three entries and the rows
    // stay aligned.
    if (itemId < 1 || itemId > int(ASSET_NAMES.size())) {
        log().warn("no symbol of id {}", itemId);
        return holder;
    }
    if (auto still = stillPicture(ASSET_NAMES[std::size_t(itemId - 1)])) holder->addChild(still);
    return holder;
}

void Roll::fadeWinImage(int index) {
    if (index < 0 || index > 2 || _picItemsArray.size() != kCells) return;
    stopFade();
    // Row 0 is cell 1, because cell 0 is the spare above the window.
    _fadingItem = _picItemsArray[std::size_t(index) + 1];
    _fadingItem->playAnimation();
    fadeItem();
}

void Roll::fadeItem() {
    if (!_fadingItem) return;
    ++_fadeItemCounter;
    _isCurrentWinItemVisible = !_isCurrentWinItemVisible;
    // Odd steps dim to 0.5 and even ones restore 1.0. Since kBlinkSteps is even, the tenth step,
    // about 3.6 seconds after the first, ends at full opacity.
    blink_.adopt(vp::tween(_fadingItem, kBlinkFade, {{vp::Prop::Alpha, _fadeItemCounter % 2 ? 0.5 : 1.0}}).task());
    if (_fadeItemCounter >= kBlinkSteps) {
        _fadingItem->stopAnimation();
        return;
    }
    blink_.callLater(kBlinkInterval, [this] { fadeItem(); });
}

void Roll::stopFade() {
    if (_fadingItem) {
        _fadingItem->stopAnimation();
        blink_.cancelAll();
        _fadingItem.reset();
        _isCurrentWinItemVisible = true;
    }
    // A zero-length alpha tween ends the running fades and leaves the settle alone.
    for (auto& cell : _picItemsArray) (void)vp::tween(cell, 0, {{vp::Prop::Alpha, 1}});  // lands within the call
    _fadeItemCounter = 0;
}

void Roll::destroy() {
    loop_.cancelAll();
    blink_.cancelAll();
    tasks_.cancelAll();
    spinning_ = false;
    // The callback may capture the owner, so it is dropped along with the tasks.
    stopFunction_ = nullptr;
    _resultItems.clear();
    _fadingItem.reset();
}

}  // namespace velmar
