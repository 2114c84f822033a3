/*
 * Fills one shared skin with the content of the requested kind and reports the player's answer as
 * events. The kKinds table holds what differs by kind in a fixed way, while initInstance writes
 * the texts that depend on the JSON data. OK looks the kind up again through popupType, sends the
 * kind's request if it has one and then closes. Both buttons end in dispatchClose, where closed_
 * lets a single "close" through.
 */
#include "view/slots/popups/SmallPopup.h"

#include <array>
#include <string_view>

#include "events/PopupEvent.h"
#include "framework/managers/PopupManager.h"
#include "framework/utils/NumberUtil.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "platform/media/Sound.h"
#include "platform/movie/ClipLibrary.h"
#include "view/slots/popups/elements/AchievmentBadges.h"

namespace velmar {

namespace {

// One row per kind. content names the child clip to show, header is the frame of mcHeader, and an
// empty okRequest means OK just closes.
struct Kind {
    std::string_view type;
    std::string_view content;
    int header;
    bool closeButton;
    bool sound;                  // "sndAchievment" once
    std::string_view okRequest;  // dispatched by OK before "close"
};

// A new kind needs its row here, and a branch in initInstance if it shows values from the data.
// Its content clip is then also hidden whenever another kind is shown.
constexpr std::array<Kind, 13> kKinds = {{
    {SmallPopup::NEW_LEVEL_CONTENT, "mcNewLevelContent", 1, true, false, ""},
    {SmallPopup::COIN_BUY_CONTENT, "mcPurchaseContent", 1, true, false, ""},
    {SmallPopup::CONNECTION_PROBLEMS, "mcNoInternetConnection", 2, false, false, ""},
    {SmallPopup::RATE_APP_CONTENT, "mcRateAppContent", 3, true, false, PopupEvent::RATE_APP_REQUEST},
    {SmallPopup::FREESPIN_CONTENT, "mcFreespinContent", 1, true, true, ""},
    {SmallPopup::BONUS_CONTENT, "mcBonusContent", 1, true, true, ""},
    {SmallPopup::ACHIEVMENT_CONTENT, "mcAchievmentContent", 1, true, true, ""},
    {SmallPopup::UPDATE_APP_CONTENT, "mcUpdateApp", 4, false, false, PopupEvent::UPDATE_APP_CONTENT},
    {SmallPopup::FREE_COINS_READY_CONTENT, "mcFreeCoinsReady", 1, false, false, ""},
    {SmallPopup::FAILED_TO_CONNECT_CONTENT, "mcFailedToConnect", 2, false, false, ""},
    {SmallPopup::CUSTOM_MESSAGE_CONTENT, "mcCustomMessage", 6, false, false, ""},
    {SmallPopup::QUESTION_CONTENT, "mcQuestion", 5, false, false, ""},
    {SmallPopup::QUEST_COMPLETION_CONTENT, "mcQuestCompleteContent", 1, true, true, ""},
}};

// Returns a pointer into the constant table, valid for the whole run, or nullptr for an unknown
// type.
const Kind* kindOf(std::string_view type) {
    for (const auto& k : kKinds)
        if (k.type == type) return &k;
    return nullptr;
}

// The logger is made on first use, not during static initialisation.
const vp::Logger& logger() {
    static vp::Logger l("SmallPopup");
    return l;
}

std::string coins(const vp::Json& data, std::string_view key) {
    return NumberUtil::splitNumberWithComma(static_cast<double>(vp::json::uintField(data, key)));
}

}  // namespace

SmallPopup::SmallPopup() : skin_(vp::ClipLibrary::instance().make("mcSmallPopup")) {
    if (skin_) addChild(skin_);
    else logger().error("the library has no mcSmallPopup");
}

// Chooses the content in a fixed order: wire the buttons, hide all contents, show the right one,
// then fill in its texts, badge and sound. A missing skin, kind or content ends the work early,
// but the buttons have been wired by then if the skin has them.
void SmallPopup::initInstance(const std::string& contentType, const vp::Json& contentData) {
    popupType = contentType;
    wireButtons();
    if (!skin_) return;

    // The contents are children of the same skin, so all are hidden first to keep two from showing
    // over each other.
    for (const auto& k : kKinds)
        if (auto c = skin_->getChildByName(k.content)) c->setVisible(false);
    const Kind* kind = kindOf(contentType);
    auto header = skin_->getChild<vp::MovieClip>("mcHeader");
    if (header) header->gotoAndStop(1);
    if (!kind) return;  // an unknown kind: header 1, no content, both buttons

    auto content = skin_->getChild<vp::DisplayObjectContainer>(std::string(kind->content));
    if (content) content->setVisible(true);
    if (header) header->gotoAndStop(kind->header);
    // Five kinds leave OK as the only button: for example "no connection" hides the close button,
    // while "new level" shows it.
    if (auto close = skin_->getChildByName("mcCloseBtn")) close->setVisible(kind->closeButton);
    // Header and close button are already right at this point. Without the content clip the texts,
    // the badge and the sound are skipped.
    if (!content) return;

    // Fields missing from the drawn content are passed over, so a clip may leave some out.
    auto text = [&](const char* field, const std::string& value) {
        if (auto tf = content->getChild<vp::TextField>(field)) tf->setText(value);
    };
    const vp::Json& data = contentData;
    const std::string_view t = contentType;
    if (t == CUSTOM_MESSAGE_CONTENT || t == QUESTION_CONTENT) {
        if (auto tf = content->getChild<vp::TextField>("message_txt")) {
            // The server's text keeps its own line breaks and wraps at the field's
            // drawn width, which it keeps; the block grows about its middle.
            tf->setMultiline(true);
            tf->setWordWrap(true);
            tf->setAutoSize(vp::TextField::AutoSize::Center);
            tf->setText(vp::json::textField(data, "message").value_or(""));
            // Placed after setText because the height depends on the text. A block 50 high goes to
            // y 60, and one of 200 goes to -15, so it overflows the band evenly above and below.
            tf->setY((MESSAGE_BAND_HEIGHT - tf->textHeight()) / 2);
        }
        if (t == QUESTION_CONTENT) {
            // Only the question kind moves OK from its drawn place.
            if (auto ok = skin_->getChildByName("mcOKButton")) ok->setX(50);
        }
    } else if (t == FREESPIN_CONTENT) {
        text("tfFreespinCount", vp::json::numberToText(vp::json::uintField(data, "freespinCount")));
        text("tfCoinsCount", coins(data, "totalWin"));
    } else if (t == BONUS_CONTENT) {
        text("tfCoinsCount", coins(data, "win"));
    } else if (t == COIN_BUY_CONTENT || t == FREE_COINS_READY_CONTENT) {
        text("tfCoinsCount", coins(data, "amount"));
    } else if (t == NEW_LEVEL_CONTENT || t == ACHIEVMENT_CONTENT || t == QUEST_COMPLETION_CONTENT) {
        text("tfCoinsCount", coins(data, "reward"));
    }
    if (t == ACHIEVMENT_CONTENT) {
        const std::string type = vp::json::textField(data, "achievmentType").value_or("");
        // The badge depends on both the achievement type and its goal in "params". With no
        // matching pair the popup still shows its reward, just without a picture.
        if (auto badge = AchievmentBadges::badgeFor(type, vp::json::uintField(data, "params"))) {
            badge_ = vp::ClipLibrary::instance().makeObject(*badge);
            if (badge_) content->addChild(badge_);
        } else {
            logger().debug("no badge for the achievement {} {}", type, vp::json::uintField(data, "params"));
        }
    }
    if (kind->sound) {
        if (auto sound = vp::ClipLibrary::instance().sound(ACHIEVMENT_SOUND)) sound->play();
    }
}

void SmallPopup::wireButtons() {
    // Old wrappers go first, so that calling initInstance again does not leave two of them on the
    // same clip.
    _closeButton.reset();
    _okButton.reset();
    if (!skin_) return;
    if (auto close = skin_->getChild<vp::DisplayObjectContainer>("mcCloseBtn")) {
        _closeButton = std::make_unique<TwinButton>(close);
        _closeButton->addEventListener("click", [this](vp::Event&) { onClose(); });
    }
    if (auto ok = skin_->getChild<vp::DisplayObjectContainer>("mcOKButton")) {
        _okButton = std::make_unique<TwinButton>(ok);
        _okButton->addEventListener("click", [this](vp::Event&) { onOk(); });
    }
}

void SmallPopup::onClose() { dispatchClose(); }

void SmallPopup::onOk() {
    // Checked here as well as in dispatchClose, because otherwise a second press would send the
    // kind's request again.
    if (closed_) return;
    // Two kinds have a request, "rate_app" and "update_app". It goes out before "close", while the
    // popup still counts as open.
    if (const Kind* kind = kindOf(popupType); kind && !kind->okRequest.empty())
        dispatchEvent(PopupEvent(std::string(kind->okRequest)));
    dispatchClose();
}

void SmallPopup::dispatchClose() {
    if (closed_) return;  // one "close" per popup, however often the buttons are pressed
    closed_ = true;
    dispatchEvent("close");
}

// Puts the amount under the key that the "buy coins" branch of initInstance reads, then hands the
// popup to PopupManager.
void SmallPopup::showCoinsBought(std::uint32_t amount) {
    auto popup = std::make_shared<SmallPopup>();
    popup->initInstance(COIN_BUY_CONTENT, vp::Json{{"amount", amount}});
    PopupManager::showPopup(popup);
}

}  // namespace velmar
