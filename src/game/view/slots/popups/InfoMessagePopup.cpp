/*
 * Places the picture beneath the drawn content and turns its load event into one delayed
 * "complete" of the popup. The load is started last, after the listener and layout are in place,
 * because a cached picture reports back during the call.
 */
#include "view/slots/popups/InfoMessagePopup.h"

#include "framework/display/image/ImageBase.h"
#include "platform/movie/ClipLibrary.h"
#include "utils/Environment.h"
#include "utils/GameSettings.h"

namespace velmar {

InfoMessagePopup::InfoMessagePopup() = default;
InfoMessagePopup::~InfoMessagePopup() = default;

std::string InfoMessagePopup::pictureUrl(const std::string& imagePath) {
    return std::string(Environment::PROTOCOL) + "//" + GameSettings::current().assetHost + "/" + imagePath;
}

void InfoMessagePopup::initInstance(const std::string& imagePath) {
    initContainer(651, 483, 100, INFO_MESSAGE, 18, 72, 1, -3);
    auto content = vp::ClipLibrary::instance().make("mcInfoPopupContent");
    content->setPosition(14, 67);
    if (frame()) frame()->addChild(content);
    picture_ = std::make_shared<ImageBase>(0, 0, false, true, false);
    picture_->setPosition(PICTURE_X, PICTURE_Y);
    // Index 0 puts the picture behind the clip's own children, which then draw over it.
    content->addChildAt(picture_, 0);
    // A picture from the memory cache shows inside loadImage: "complete" waits for
    // the next frame, when the opener listens.
    pictureComplete_ = picture_->addEventListener("complete", [this](vp::Event&) {
        tasks_.callLater(0, [this] {
            // Tested inside the task, so if several events queue up before it runs, the first task
            // dispatches and the others stop here.
            if (completed_) return;
            completed_ = true;
            dispatchEvent("complete");
        });
    });
    if (auto ok = content->getChild<vp::DisplayObjectContainer>("mcOkBtn")) {
        okButton = std::make_unique<TwinButton>(ok, true);
        okButton->addEventListener("click", [this](vp::Event&) { closeMyPopup(); });
    }
    if (container()) container()->update();
    // An empty path starts no load, and so brings no "complete".
    if (!imagePath.empty()) picture_->loadImage(pictureUrl(imagePath));
}

}  // namespace velmar
