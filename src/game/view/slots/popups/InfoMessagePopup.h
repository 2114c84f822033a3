#pragma once

#include <memory>
#include <string>

#include "platform/core/Scheduler.h"
#include "view/slots/popups/elements/BasicPopup.h"

namespace velmar {

class ImageBase;

// The picture notice (title 10): the server's picture from the asset host under
// "mcInfoPopupContent", and OK. It dispatches "complete" once, when the picture
// shows, never inside `initInstance`, so its opener hears it; a picture that
// cannot be loaded brings no "complete". OK and the close button close it.
class InfoMessagePopup : public BasicPopup {
public:
    static constexpr double PICTURE_X = 66;
    static constexpr double PICTURE_Y = 20;

    InfoMessagePopup();
    ~InfoMessagePopup() override;

    void initInstance(const std::string& imagePath);
    // "https://" + the asset host + "/" + the path.
    static std::string pictureUrl(const std::string& imagePath);

    std::unique_ptr<TwinButton> okButton;
    const std::shared_ptr<ImageBase>& picture() const { return picture_; }
    bool pictureShown() const { return completed_; }

private:
    std::shared_ptr<ImageBase> picture_;
    vp::ScopedConnection pictureComplete_;
    vp::TaskScope tasks_;
    bool completed_ = false;
};

}  // namespace velmar
