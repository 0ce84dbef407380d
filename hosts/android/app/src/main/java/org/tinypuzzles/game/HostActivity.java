package org.tinypuzzles.game;

import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.os.Bundle;
import android.util.Log;
import android.view.View;
import android.view.WindowManager;

import java.io.File;
import java.io.IOException;

/**
 * The app's activity: unpacks the asset pack on the first run of a version, loads the game
 * library (from this class, so the library's JNI_OnLoad sees the app's class loader) and shows
 * the game view full screen. The back key, pause and resume go to the game on its render thread.
 */
public class HostActivity extends HostBaseActivity {
    static {
        System.loadLibrary("tinypuzzles");
    }

    /** Squeezes the running scene vertically, giving up `v` window pixels of height. */
    public static native void scaleView(float v);

    private GameView view;

    @Override
    protected void onCreate(Bundle saved) {
        super.onCreate(saved);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        File pack;
        try {
            pack = AssetPack.unpack(this);
        } catch (IOException e) {
            // The game still starts: a missing picture draws as a placeholder, a missing sound
            // stays silent, and the reason is in the log.
            Log.e("TinyPuzzles", "cannot unpack the asset pack", e);
            pack = new File(getFilesDir(), AssetPack.FOLDER);
        }
        view = new GameView(this, getFilesDir().getAbsolutePath(), pack.getAbsolutePath());
        setContentView(view);
        hideSystemBars();
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) hideSystemBars();
    }

    private void hideSystemBars() {
        view.setSystemUiVisibility(View.SYSTEM_UI_FLAG_FULLSCREEN
                | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
                | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN
                | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_STABLE);
    }

    @Override
    protected void onPause() {
        // Queued before the render thread pauses, so the game pauses its sound first.
        view.queueEvent(GameView::nativePause);
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(GameView::nativeResume);
    }

    @Override
    @SuppressWarnings("deprecation")
    public void onBackPressed() {
        // Not super: whether the app ends is the game's question (its exit dialog on the menu).
        view.queueEvent(GameView::nativeBackKey);
    }

    /** Opens the page of more games. */
    public static void OpenMoreGame() {
        openStore("market://search?q=pub:Tiny%20Puzzles");
    }

    /** Opens the store's page where the player rates the game. */
    public static void openRateGame() {
        HostBaseActivity a = current();
        if (a == null) return;
        openStore("market://details?id=" + a.getPackageName());
    }

    private static void openStore(String uri) {
        onUiThread(() -> {
            HostBaseActivity a = current();
            if (a == null) return;
            try {
                a.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(uri)));
            } catch (ActivityNotFoundException e) {
                Log.w("TinyPuzzles", "nothing opens " + uri);
            }
        });
    }
}
