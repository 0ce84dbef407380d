package org.tinypuzzles.game;

import android.app.Activity;
import android.app.AlertDialog;
import android.util.Log;

import java.lang.ref.WeakReference;

/**
 * The host's base activity: two of the game's four requests. Every request is a static "()V"
 * method that the game library calls by name from its render thread; each returns at once and
 * does its work on the interface thread.
 */
public class HostBaseActivity extends Activity {
    private static WeakReference<HostBaseActivity> current = new WeakReference<>(null);

    @Override
    protected void onStart() {
        super.onStart();
        current = new WeakReference<>(this);
    }

    /** The activity in front, or null. */
    static HostBaseActivity current() {
        return current.get();
    }

    /** Runs `r` on the interface thread of the activity in front, if there is one. */
    static void onUiThread(Runnable r) {
        HostBaseActivity a = current();
        if (a != null) a.runOnUiThread(r);
    }

    /** Asked right before a level starts. This app has no advertising: it only logs. */
    public static void showFullAd() {
        Log.i("TinyPuzzles", "full-screen advertisement requested");
    }

    /** Asked when the back key is released on the main menu: leave only on yes. */
    public static void showExitDialog() {
        onUiThread(() -> {
            HostBaseActivity a = current();
            if (a == null || a.isFinishing()) return;
            new AlertDialog.Builder(a)
                    .setMessage(R.string.exit_question)
                    .setPositiveButton(R.string.exit_yes, (d, w) -> a.finish())
                    .setNegativeButton(R.string.exit_no, null)
                    .show();
        });
    }
}
