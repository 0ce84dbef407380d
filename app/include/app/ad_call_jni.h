// The scenes' way to the host pages: a static class, no instances, no state.
//
//     AdCall_Jni::showFullScreenAd();   // the level board, right before a game starts
//     AdCall_Jni::MoreGame();           // the parental gate, once solved from the more button
#pragma once

class AdCall_Jni {
  public:
    AdCall_Jni() = delete;
    /// Asks for a full-screen advertisement, through the application object's ShowFullAd.
    static void showFullScreenAd();
    /// Asks the host to open its page of more games.
    static void MoreGame();
    /// Asks the host to open the page where the player rates the game.
    static void RateGame();
};
