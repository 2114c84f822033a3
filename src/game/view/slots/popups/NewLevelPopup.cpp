/*
 * Fills the level-up clip from the level data, then handles its closing in one or two presses.
 * initInstance keeps a copy of the data because closePopup needs it later, to decide whether a
 * press reveals the unlocked slot or ends the popup. The slot's icon comes separately through
 * setUnlockedGameData.
 */
#include "view/slots/popups/NewLevelPopup.h"

#include <string>

#include "framework/display/image/ImageBase.h"
#include "model/vo/SlotVO.h"
#include "platform/display/TextField.h"
#include "utils/Environment.h"

namespace velmar {

NewLevelPopup::NewLevelPopup() : TimelinePopup("mcNewLevelPopup") {}

void NewLevelPopup::initInstance(const LevelDataVO& levelData) {
    // Copied field by field, so a field added to LevelDataVO reaches lvlData() only if it gets a
    // line here.
    _lvlData.reward = levelData.reward;
    _lvlData.moneyMachineBank = levelData.moneyMachineBank;
    _lvlData.maxBetPerLine = levelData.maxBetPerLine;
    _lvlData.newGameUnlocked = levelData.newGameUnlocked;
    _lvlData.levelNumber = levelData.levelNumber;
    _lvlData.nextLevelRating = levelData.nextLevelRating;
    _lvlData.currentLevelRating = levelData.currentLevelRating;
    auto text = [this](const std::string& path, const std::string& value) {
        if (auto tf = part<vp::TextField>(path)) tf->setText(value);
    };
    text("level_number_mc.tfLevelNumber", std::to_string(levelData.levelNumber));
    struct Row {
        const char* block;
        std::uint32_t coins;
        const char* description;
    };
    // The three amounts share one format: a reward of 500 reads "500 coins" over "Level up bonus".
    const Row rows[] = {{"textBlock_1", levelData.reward, "Level up bonus"},
                        {"textBlock_2", levelData.moneyMachineBank, "Hourly bonus"},
                        {"textBlock_3", levelData.maxBetPerLine, "Increased line bet"}};
    for (const auto& r : rows) {
        text(std::string(r.block) + ".tfTitle", std::to_string(r.coins) + " coins");
        text(std::string(r.block) + ".tfDescription", r.description);
    }
    if (auto btn = part<vp::DisplayObjectContainer>("readyBtn")) {
        // Created disabled; onShown enables it once the play-in has reached its stop.
        _readyBtn = std::make_unique<TwinButton>(btn, false);
        _readyBtn->addEventListener("click", [this](vp::Event&) { closePopup(); });
    }
    playLibrarySound(SOUND);
    playIn();
}

void NewLevelPopup::onShown() {
    if (_readyBtn) _readyBtn->setEnabled(true);
}

void NewLevelPopup::setUnlockedGameData(const SlotVO& slotGame) {
    auto place = part<vp::DisplayObjectContainer>("slotIcon");
    // With no place for it or no address, the current icon is left as it is.
    if (!place || !slotGame.slotIconURL || slotGame.slotIconURL->empty()) return;
    // The previous icon is destroyed first, so a repeated call leaves one icon in place.
    if (icon_) icon_->destroy();
    icon_ = std::make_shared<ImageBase>();
    place->addChild(icon_);
    icon_->loadImage(std::string(Environment::PROTOCOL) + Environment::STATIC_CONTENT_URL() + *slotGame.slotIconURL);
}

void NewLevelPopup::closePopup() {
    if (closed_) return;
    // If newGameUnlocked is 7, the first press sets the flag and plays the reveal, and the second
    // falls through to the close; if it is 0, the first press closes.
    if (_lvlData.newGameUnlocked != 0 && !_newGameShown) {
        _newGameShown = true;
        // Playback resumes at 46, one past the frame where the play-in stopped.
        skin()->gotoAndPlay(REVEAL_FRAME + 1);
        return;
    }
    closed_ = true;
    dispatchEvent("close");
}

}  // namespace velmar
