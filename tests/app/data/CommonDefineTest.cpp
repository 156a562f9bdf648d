/*
 * Checks constants that depend on the platform and can be overridden by settings. The tests write
 * keys into the one shared Settings instance and read them back through CommonDefine, whose
 * answers follow the current settings. The fixture resets that instance after each test, so no
 * platform or override reaches the next one.
 */
#include "app/game/CommonDefine.h"
#include "config/Settings.h"

#include <gtest/gtest.h>

using app::CommonDefine;
using app::Settings;

namespace {

class CommonDefineTest : public ::testing::Test {
protected:
    void TearDown() override { Settings::instance().reset(); }
};

TEST_F(CommonDefineTest, StorePageAndVideoIdExistOnlyOnThePhones) {
    for (const char* desktop : {"linux", "windows", "mac"}) {
        Settings::instance().set("platform", desktop);
        EXPECT_FALSE(CommonDefine::STORE_URL().has_value()) << desktop;
        EXPECT_FALSE(CommonDefine::UNITY_ADS_GAMEID().has_value()) << desktop;
        EXPECT_FALSE(CommonDefine::FACEBOOK_FANS_URL().empty()) << desktop;
    }
    Settings::instance().set("platform", "ios");
    auto iosStore = CommonDefine::STORE_URL();
    auto iosGame = CommonDefine::UNITY_ADS_GAMEID();
    // Both must hold a value first, otherwise the comparisons with android could pass on two empty
    // optionals.
    ASSERT_TRUE(iosStore && iosGame);
    Settings::instance().set("platform", "android");
    EXPECT_EQ(CommonDefine::STORE_URL(), iosStore);
    EXPECT_EQ(CommonDefine::UNITY_ADS_GAMEID(), iosGame);
}

TEST_F(CommonDefineTest, SettingsOverrideTheDefaultsUntilReset) {
    Settings::instance().set("platform", "android");
    std::string shipped = *CommonDefine::STORE_URL();
    Settings::instance().set("STORE_URL", "https://example.test/store");
    Settings::instance().set("FACEBOOK_FANS_URL", "https://example.test/fans");
    EXPECT_EQ(CommonDefine::STORE_URL(), "https://example.test/store");
    EXPECT_EQ(CommonDefine::FACEBOOK_FANS_URL(), "https://example.test/fans");
    // An absent Value is an override too: it yields no id even on android, instead of falling back
    // to the default.
    Settings::instance().set("UNITY_ADS_GAMEID", core::Value());
    EXPECT_FALSE(CommonDefine::UNITY_ADS_GAMEID().has_value());

    Settings::instance().reset();
    EXPECT_EQ(Settings::instance().platform(), "linux");
    // The reset also drops the platform, back to linux, which has no store page, so android is set
    // again before comparing.
    Settings::instance().set("platform", "android");
    EXPECT_EQ(CommonDefine::STORE_URL(), shipped);
}

} // namespace
