/*
 * Makes a notification record from one entry of the user answer's list, of which ApplicationModel
 * keeps at most 50.
 */
#include "model/vo/NotificationVO.h"

namespace velmar {

std::shared_ptr<NotificationVO> NotificationVO::fromAnswer(const vp::Json& e) {
    auto n = std::make_shared<NotificationVO>();
    n->id = vp::json::uintField(e, "id");
    n->notificationType = vp::json::textField(e, "notificationType");
    n->imagePath = vp::json::textField(e, "imagePath");
    return n;
}

}  // namespace velmar
