#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/base_slot/view/pics/RollPicItem.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Sprite.h"

namespace velmar {

class Mask;

// One reel: a strip of five recycled cells behind a window of three rows. While
// it spins, every cell that wraps in gets a random filler; the result is fed in
// as a stack, and the reel settles on the wrap after its last result symbol.
class Roll : public vp::Sprite {
public:
    static constexpr int MAX_SPEED = 100;     // px per frame
    static constexpr int ACCELERATION = 3;    // px per frame per frame
    static constexpr int WILD_ID = 1, SCATTER_ID = 2, BONUS_ID = 3;
    static constexpr int kCells = 5;
    static constexpr double kPitch = 159;
    static constexpr double kLowestHome = 477;
    static constexpr double kStripX = 6, kStripY = 6;
    static constexpr double kWindowX = 7, kWindowY = 7, kWindowW = 154, kWindowH = 472;
    static constexpr double kSettleSeconds = 0.5;
    static constexpr double kStopSoundDelay = 0.3;
    static constexpr int kBlinkSteps = 10;
    static constexpr double kBlinkInterval = 0.4, kBlinkFade = 0.2;

    // The clips of symbols 1 to 11 in the slot's assets movie.
    static const std::array<const char*, 11> ASSET_NAMES;

    Roll();
    ~Roll() override;

    unsigned rollId() const { return rollId_; }
    void setRollId(unsigned id) { rollId_ = id; }

    // Builds the five cells with fillers and the window; reads the clips from `assetsInfo`.
    void initInstance(std::shared_ptr<vp::DisplayObject> assetsInfo, std::shared_ptr<vp::DisplayObject> soundsInfo);
    void startSpin();
    // Feeds the three result ids (top to bottom); `stopFunction` runs as the reel begins to settle.
    void stopSpin(const std::array<int, 3>& result, std::string soundType, std::function<void()> stopFunction);
    // The result picture of a symbol id.
    vp::DisplayObjectPtr generateRealItems(int itemId);
    // Blinks the cell of row `index` (0 to 2).
    void fadeWinImage(int index);
    void stopFade();
    void destroy();

    bool spinning() const { return spinning_; }
    int speed() const { return SPEED; }
    const std::string& stopSoundType() const { return _stopSoundType; }
    const std::vector<std::shared_ptr<RollPicItem>>& cells() const { return _picItemsArray; }
    const std::shared_ptr<vp::Sprite>& strip() const { return strip_; }

private:
    std::shared_ptr<vp::Bitmap> filler();
    std::shared_ptr<vp::Bitmap> stillPicture(const std::string& name);
    void fillRandomImage(RollPicItem& cell);
    void onFrame();
    void stop();
    void fadeItem();

    unsigned rollId_ = 1;
    std::shared_ptr<vp::DisplayObject> assets_;
    std::shared_ptr<vp::Sprite> strip_;
    std::shared_ptr<Mask> window_;
    std::vector<std::shared_ptr<RollPicItem>> _picItemsArray;
    int SPEED = 0;
    int _axeleration = 0;
    std::vector<vp::DisplayObjectPtr> _resultItems;
    bool _stopOnNext = false;
    bool spinning_ = false;
    std::string _stopSoundType = "default";
    std::function<void()> stopFunction_;
    std::shared_ptr<RollPicItem> _fadingItem;
    unsigned _fadeItemCounter = 0;
    bool _isCurrentWinItemVisible = true;
    vp::TaskScope loop_;
    vp::TaskScope blink_;
    vp::TaskScope tasks_;
};

}  // namespace velmar
