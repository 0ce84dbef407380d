// The four host requests, by host method name, every time they are made.
#include <gtest/gtest.h>

#include "app/ad_call_jni.h"
#include "launch.h"

namespace tp::test {
namespace {

// The static ad call and the application's ShowFullAd both end at the same host method, and the
// list also fixes the order of the requests.
TEST(HostRequests, EachOperationCallsItsHostMethodEveryTime) {
    Launch launch;
    AdCall_Jni::showFullScreenAd();
    AdCall_Jni::showFullScreenAd();  // never limited, never asked whether one is available
    AdCall_Jni::MoreGame();
    AdCall_Jni::RateGame();
    launch.app.ExitPopUp();
    launch.app.ShowFullAd();
    EXPECT_EQ(launch.host.take(),
              (std::vector<std::string>{"showFullAd", "showFullAd", "OpenMoreGame", "openRateGame",
                                        "showExitDialog", "showFullAd"}));
}

// Two stages: first an application whose host was taken away, then, once the block has destroyed
// the launch, no application at all. The static calls and tp::scaleView must return quietly in
// both.
TEST(HostRequests, WithoutAHostOrApplicationTheyDoNothing) {
    {
        Launch launch;
        launch.app.setHostRequests(nullptr);
        AdCall_Jni::MoreGame();
        launch.app.ExitPopUp();
        EXPECT_TRUE(launch.host.all().empty());
    }
    ASSERT_EQ(GameApp::current(), nullptr);
    AdCall_Jni::showFullScreenAd();
    AdCall_Jni::RateGame();
    tp::scaleView(10);
}

// The launch's own application is still alive here, so the request has to follow the newest
// object. otherHost is declared outside the block to outlive the application pointing at it.
TEST(HostRequests, ANewApplicationObjectReplacesTheCurrentOne) {
    Launch launch;
    RecordingHostRequests otherHost;
    {
        GameApp replacement;
        replacement.setHostRequests(&otherHost);
        AdCall_Jni::RateGame();
    }
    EXPECT_EQ(otherHost.all(), std::vector<std::string>{"openRateGame"});
    EXPECT_TRUE(launch.host.all().empty());
}

}  // namespace
}  // namespace tp::test
