/*
 * Builds the Android root. The splash is added before begin, because begin may start the context
 * at once and the splash must already be in the tree. The initInstance override makes begin create
 * the Android context instead of the web one.
 */
#include "VelmarSlotsAndroidPlay.h"

#include "LogoSprite.h"
#include "MainContextAndroidPlay.h"

namespace velmar {

VelmarSlotsAndroidPlay::VelmarSlotsAndroidPlay() = default;

std::shared_ptr<VelmarSlotsAndroidPlay> VelmarSlotsAndroidPlay::create(vp::Stage& stage) {
    auto root = std::make_shared<VelmarSlotsAndroidPlay>();
    root->splash_ = std::make_shared<LogoSprite>();
    root->addChild(root->splash_);
    root->begin(stage);
    return root;
}

void VelmarSlotsAndroidPlay::initInstance() {
    context_ = vp::makeContext<MainContextAndroidPlay>(std::static_pointer_cast<vp::DisplayObjectContainer>(sharedFromThis()));
}

}  // namespace velmar
