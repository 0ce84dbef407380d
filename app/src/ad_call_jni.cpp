/*
 * Passes each request to the current application object, which hands it on to the host; with no
 * application object the request is dropped.
 */
#include "app/ad_call_jni.h"

#include "app/game_app.h"

void AdCall_Jni::showFullScreenAd() {
    if (auto* app = tp::GameApp::current()) app->ShowFullAd();
}

void AdCall_Jni::MoreGame() {
    if (auto* app = tp::GameApp::current()) app->requestHost(tp::HostRequest::OpenMoreGame);
}

void AdCall_Jni::RateGame() {
    if (auto* app = tp::GameApp::current()) app->requestHost(tp::HostRequest::OpenRateGame);
}
