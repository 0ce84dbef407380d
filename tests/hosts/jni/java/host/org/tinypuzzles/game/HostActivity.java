package org.tinypuzzles.game;

/**
 * The host activity, as the game sees it. It lacks openRateGame, and its OpenMoreGame throws:
 * the game must carry on as if the host had answered.
 */
public class HostActivity extends HostBaseActivity {
    public static native void scaleView(float v);

    public static void OpenMoreGame() {
        record("OpenMoreGame");
        throw new IllegalStateException("the more-games page is broken");
    }

    /** Loads the game library as an app does: from the app's own class. */
    public static void loadGame(String libraryPath) {
        System.load(libraryPath);
    }
}
