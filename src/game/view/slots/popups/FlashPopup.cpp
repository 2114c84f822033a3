/*
 * Runs the splash through a one-way cycle: show plays it in, onShown starts the hold, hide plays
 * it backwards, and the end of that playback leads to closePopup. The flags hiding_ and closed_
 * keep a repeated call from restarting a stage.
 */
#include "view/slots/popups/FlashPopup.h"

#include "platform/display/TextField.h"
#include "utils/Animator.h"

namespace velmar {

FlashPopup::FlashPopup() : TimelinePopup("mcFlashPopup") {
    connections_ += skin()->addEventListener(Animator::REVERSE_ANIMATION_COMPLETE, [this](vp::Event&) { closePopup(); });
}

void FlashPopup::initView(long long score, const std::string& type) {
    _type = type.empty() ? TYPE_BIG_WIN : type;
    // The type doubles as the frame label, so a new type needs a title frame of the same name.
    if (auto title = part<vp::MovieClip>("title_mc")) title->gotoAndStop(_type);
    if (auto tf = part<vp::TextField>("score_mc.tfScore")) tf->setText(std::to_string(score));
}

void FlashPopup::show() {
    if (auto stars = part<vp::MovieClip>("stars")) stars->gotoAndPlay(1);  // the burst opens with the popup
    playIn();
}

void FlashPopup::onShown() {
    hold_.callLater(HOLD_SECONDS, [this] { hide(); });
}

void FlashPopup::hide() {
    if (hiding_ || closed_) return;
    hiding_ = true;
    // An early hide() drops the timed one still waiting.
    hold_.cancelAll();
    if (auto stars = part<vp::MovieClip>("stars")) Animator::playReverseAnimation(stars);
    if (skin()->currentFrame() <= 1) {
        closePopup();  // nothing to play back
        return;
    }
    Animator::playReverseAnimation(skin());
}

void FlashPopup::closePopup() {
    if (closed_) return;
    // Set before the dispatch, so a listener that calls back in cannot cause a second "close".
    closed_ = true;
    dispatchEvent("close");
}

}  // namespace velmar
