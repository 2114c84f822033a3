#pragma once

// A stage with the popup layer and the application's generated library, on the
// virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/display/SimpleLockerLayer.h"
#include "framework/managers/PopupManager.h"
#include "platform/core/Scheduler.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/media/Sound.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/render/PngFile.h"
#include "support/Golden.h"
#include "support/Pointer.h"
#include "support/SoundTrace.h"
#include "velmar/BuildSettings.h"

namespace velmar::test {

class PopupStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& lib = vp::ClipLibrary::instance();
        lib.clear();
        ASSERT_EQ(lib.loadFile(std::filesystem::path(build::kBuildPackageDir) / "library.vsm"), "");
        stage->setStageSize(1024, 768);
        PopupManager::registerContext(*stage, [] { return std::make_shared<SimpleLockerLayer>(); });
        vp::SoundEngine::instance()->clearTrace();
    }
    void TearDown() override {
        PopupManager::reset();
        vp::ClipLibrary::instance().clear();
    }

    // A press and release at the centre of `target` as it stands on the stage.
    void click(const vp::DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        const vp::Rect b = target->getBounds(stage.get());
        vt::tapAt(input, {b.x + b.width / 2, b.y + b.height / 2});
    }
    bool inLayer(const vp::DisplayObjectPtr& o) const { return o && o->parent() == PopupManager::layer().get(); }

    // The stage as the player sees it, kept as a golden picture.
    void expectGolden(const std::string& name) {
        const vp::Image frame = vt::renderScene(*stage, stage->stageWidth(), stage->stageHeight());
        vt::keepForReview(frame, name);
        EXPECT_TRUE(vt::matchesGolden(frame, name));
    }

    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    vp::InputRouter input{*stage};
};

}  // namespace velmar::test
