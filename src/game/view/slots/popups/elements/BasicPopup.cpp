/*
 * Assembles a dialog in two stages on one drawn frame. The constructor wires the close button and
 * hides the title; initContainer later adds the list, its scroll bar and the title. A click on the
 * close button runs through the virtual closeClickHandler to closeMyPopup, which takes the list
 * out and announces the close.
 */
#include "view/slots/popups/elements/BasicPopup.h"

#include "platform/core/Log.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {

namespace {
const vp::Logger& logger() {
    static vp::Logger l("BasicPopup");
    return l;
}
}  // namespace

BasicPopup::BasicPopup() : frame_(vp::ClipLibrary::instance().make("mcBasicPopup")) {
    if (!frame_) {
        logger().error("the library has no mcBasicPopup");
        return;
    }
    addChild(frame_);
    if (auto title = frame_->getChildByName("popupName")) title->setVisible(false);
    if (auto bg = frame_->getChild<vp::MovieClip>("mcPopupBG")) bg->gotoAndStop(1);
    if (auto close = frame_->getChild<vp::DisplayObjectContainer>("closeBtn")) {
        _closeBtn = std::make_unique<TwinButton>(close, true);
        // The lambda runs at click time, after construction, so a subclass's override of
        // closeClickHandler is the one called.
        _closeBtn->addEventListener("click", [this](vp::Event&) { closeClickHandler(); });
    }
}

BasicPopup::~BasicPopup() = default;

void BasicPopup::initContainer(unsigned cWidth, unsigned cHeight, unsigned itemHeight, unsigned popupNameFrame,
                               unsigned cX, unsigned cY, unsigned bgState, int bonusSpacing) {
    // A second call returns here, so the first list and its settings stay.
    if (!frame_ || container_) return;
    // The cast keeps the sum signed: a row height of 90 with a spacing of -5 gives a pitch of 85.
    container_ = std::make_shared<AbstractScrollableContainer>(cWidth, cHeight, false,
                                                               static_cast<int>(itemHeight) + bonusSpacing);
    container_->move(cX, cY);
    if (auto bg = frame_->getChild<vp::MovieClip>("mcPopupBG")) bg->gotoAndStop(static_cast<int>(bgState));
    if (auto skin = frame_->getChild<vp::DisplayObjectContainer>("mcScrollWithButtons")) {
        // Only background state 2 sizes the bar to the list; 0 tells it to keep its drawn length.
        scrollBar_ = std::make_shared<ScrollWithButtons>(skin, container_, bgState == 2 ? cHeight : 0);
        scrollBar_->move(SCROLL_BAR_X, SCROLL_BAR_Y);
    }
    container_->setScrollBar(scrollBar_);
    frame_->addChild(container_);
    if (scrollBar_) frame_->addChild(scrollBar_);
    setPopupNameFrame(popupNameFrame);
}

void BasicPopup::setPopupNameFrame(unsigned popupNameFrame) {
    if (!frame_) return;
    if (auto title = frame_->getChild<vp::MovieClip>("popupName")) {
        title->gotoAndStop(static_cast<int>(popupNameFrame));
        title->setVisible(true);
    }
}

void BasicPopup::closeClickHandler() { closeMyPopup(); }

void BasicPopup::closeMyPopup() {
    if (closed_) return;
    // Set before the dispatch, so a listener that calls closeMyPopup again returns at once.
    closed_ = true;
    if (container_ && container_->parent() == frame_.get()) frame_->removeChild(container_);
    dispatchEvent("close");
}

// The background's own scale counts, the dialog's does not: 700 wide at scale 0.5 gives 350.
// Without a background the size is 0 by 0.
vp::Point BasicPopup::fitSize() const {
    auto bg = frame_ ? frame_->getChildByName("mcPopupBG") : nullptr;
    if (!bg) return {0, 0};
    const vp::Rect b = bg->localBounds();
    return {b.width * bg->scaleX(), b.height * bg->scaleY()};
}

}  // namespace velmar
