#pragma once

#include <memory>
#include <string>

#include "modules/common/view/TwinButton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/io/Json.h"

namespace velmar {

// The small modal message popup: one drawn frame ("mcSmallPopup") showing one of
// thirteen kinds of content, chosen by `initInstance`, each with its header, close
// button, texts, sound and OK request (one table). It dispatches "close" at most
// once (its close button, or OK after the kind's own request).
class SmallPopup : public vp::Sprite {
public:
    static constexpr const char* NEW_LEVEL_CONTENT = "new level";
    static constexpr const char* COIN_BUY_CONTENT = "buy coins";
    static constexpr const char* CONNECTION_PROBLEMS = "no connection";
    static constexpr const char* RATE_APP_CONTENT = "rate_app";
    static constexpr const char* FREESPIN_CONTENT = "freespin finished";
    static constexpr const char* BONUS_CONTENT = "bonus finished";
    static constexpr const char* ACHIEVMENT_CONTENT = "achievment";
    static constexpr const char* UPDATE_APP_CONTENT = "update_app";
    static constexpr const char* FREE_COINS_READY_CONTENT = "free_coins";
    static constexpr const char* FAILED_TO_CONNECT_CONTENT = "failed_to_connect";
    static constexpr const char* CUSTOM_MESSAGE_CONTENT = "custom_message";
    static constexpr const char* QUESTION_CONTENT = "question";
    static constexpr const char* QUEST_COMPLETION_CONTENT = "quest_completion";

    static constexpr double MESSAGE_BAND_HEIGHT = 170;

    SmallPopup();

    void initInstance(const std::string& contentType, const vp::Json& contentData);
    // Shows the "buy coins" message with the coins credited on the popup layer.
    static void showCoinsBought(std::uint32_t amount);

    // The kind of the shown content.
    std::string popupType;

    static constexpr const char* ACHIEVMENT_SOUND = "sndAchievment";

    const vp::MovieClipPtr& skin() const { return skin_; }
    bool closed() const { return closed_; }
    TwinButton* closeButton() const { return _closeButton.get(); }
    TwinButton* okButton() const { return _okButton.get(); }
    // The achievement kind's badge, or nullptr.
    const vp::DisplayObjectPtr& badge() const { return badge_; }

private:
    void wireButtons();
    void onClose();
    void onOk();
    void dispatchClose();

    vp::MovieClipPtr skin_;
    std::unique_ptr<TwinButton> _closeButton;
    std::unique_ptr<TwinButton> _okButton;
    vp::DisplayObjectPtr badge_;
    bool closed_ = false;
};

}  // namespace velmar
