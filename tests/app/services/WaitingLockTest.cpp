/*
 * Checks the waiting lock: creating the WaitingControl module puts an invisible touch blocker and
 * a turning spinner on the top layer, and unlocking or destroying the module removes them. The
 * fixture puts a button on a lower layer and counts its clicks, so a tap shows whether input gets
 * through. lock() and unlock() go through app::Command by module name, so the tests hold no
 * control of their own.
 */
#include "../framework/FrameworkFixture.h"
#include "ServiceFixture.h"

#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/waiting/control/WaitingControl.h"
#include "app/game/ui/waiting/view/WaitingPanel.h"
#include "app/game/util/AudioManager.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/LayoutReader.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Button.h"

#include "app/framework/manager/ModuleRegistry.h"

#include <gtest/gtest.h>

using app::WaitingControl;
using app::WaitingPanel;

namespace {

class WaitingLockTest : public apptest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::FileUtils::reset();
        engine::LayoutReader::reset();
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/ui/");
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_FIXTURES_DIR) + "/services/");
        player = servicestest::silentPlayer();
        // createModule is given only a name, so the class has to be registered before the first
        // lock().
        app::ModuleRegistry::add<WaitingControl>();
        button = engine::Button::create();
        button->setContentSize({200, 200});
        // A tap at (568, 320) lands on the button, while (10, 10) is well outside it.
        button->setPosition(568, 320);
        button->addClickEventListener([this](const engine::Widget::Ptr&) { ++buttonClicks; });
        layer(app::UITag::Common::uiTag)->addChild(button);
    }
    void TearDown() override {
        // The base goes first here, while the audio loader, the layouts and the search paths are
        // still in place.
        FrameworkTest::TearDown();
        qz::AudioLoader::reset();
        engine::LayoutReader::reset();
        engine::FileUtils::reset();
    }
    // What the server link does around a request and its answer.
    static void lock() {
        // Creates the module only if none is open, so repeated requests share one lock and no
        // count of them is kept.
        if (!app::Command::getModule(WaitingControl::kModuleName)) app::Command::createModule(WaitingControl::kModuleName);
    }
    static void unlock() {
        // The lookup gives null when nothing is open, which makes an extra unlock do nothing.
        if (auto w = app::Command::getModuleAs<WaitingControl>(WaitingControl::kModuleName)) w->unlock();
    }
    std::vector<std::shared_ptr<WaitingPanel>> spinners() const {
        std::vector<std::shared_ptr<WaitingPanel>> out;
        // The top layer also holds the touch blocker, so the children are filtered by type.
        for (const auto& c : layer(app::UITag::topTag)->getChildren()) {
            if (auto p = std::dynamic_pointer_cast<WaitingPanel>(c)) out.push_back(p);
        }
        return out;
    }
    int clickSounds() const { return servicestest::clickSoundsOf(*player); }

    engine::Stage stage;
    std::shared_ptr<engine::NullAudioBackend> player;
    std::shared_ptr<engine::Button> button;
    int buttonClicks = 0;
};

TEST_F(WaitingLockTest, SpinnerTurnsOnTheTopLayerAndEveryTapIsSwallowed) {
    lock();
    auto top = layer(app::UITag::topTag);
    ASSERT_EQ(top->getChildrenCount(), 2u);
    auto frame = std::dynamic_pointer_cast<app::BackGroundPanel>(top->getChildren()[0]);
    ASSERT_NE(frame, nullptr);
    // The blocker is fully transparent, yet it still has to take the taps below.
    EXPECT_EQ(frame->filterLayer->getOpacity(), 0);
    auto spinner = spinners().at(0);
    EXPECT_EQ(spinner->getName(), "WaitingPanel");
    EXPECT_EQ(spinner->getContentSize(), engine::Size(0, 0));
    EXPECT_GT(spinner->getLocalZOrder(), frame->getLocalZOrder());
    ASSERT_NE(spinner->loadingSpr, nullptr);
    EXPECT_EQ(spinner->loadingSpr->getFileName(), "public/loadingquan.png");
    EXPECT_EQ(spinner->loadingSpr->getWorldPosition(), engine::Vec2(568, 320));
    frames(30);
    // 30 frames turn the spinner by a quarter circle, 3 degrees a frame on average.
    EXPECT_NEAR(spinner->loadingSpr->getRotation(), 90, 1e-6);
    stage.tap({568, 320});
    stage.tap({10, 10});
    EXPECT_EQ(buttonClicks, 0);
    // Both taps are swallowed, the one over the button and the one beside it, but each still makes
    // the click sound.
    EXPECT_EQ(clickSounds(), 2);
    auto control = app::Command::getModuleAs<WaitingControl>(WaitingControl::kModuleName);
    EXPECT_EQ(control->panel(), spinner);
}

TEST_F(WaitingLockTest, OneLockWhateverTheRequestsAndTheNextAnswerFreesIt) {
    lock();
    lock();  // a second request before the first answer
    app::Command::createModule(WaitingControl::kModuleName);  // refused: single instance
    EXPECT_EQ(spinners().size(), 1u);
    // A weak pointer, so that the test does not keep the panel alive itself; its expiry after the
    // unlock shows that nothing else holds the panel either.
    std::weak_ptr<WaitingPanel> spinner = spinners().at(0);
    unlock();  // the first answer (or failure)
    EXPECT_EQ(app::Command::getModule(WaitingControl::kModuleName), nullptr);
    EXPECT_EQ(layer(app::UITag::topTag)->getChildrenCount(), 0u);
    EXPECT_TRUE(spinner.expired());
    unlock();  // the second answer finds nothing to close
    // The same spot that was blocked under the lock now reaches the button.
    stage.tap({568, 320});
    EXPECT_EQ(buttonClicks, 1);
}

TEST_F(WaitingLockTest, LeavingTheSceneEndsTheLock) {
    lock();
    // Ends the lock without unlock(), by destroying all modules together.
    app::Command::destroyModuleAll();
    EXPECT_EQ(app::Command::getModule(WaitingControl::kModuleName), nullptr);
    EXPECT_TRUE(spinners().empty());
}

} // namespace
