package org.tinypuzzles.game;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** The host's base activity, as the game sees it: two of the four requests. */
public class HostBaseActivity {
    /** "method@thread" for every host method the game called, in order. */
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    static void record(String method) {
        calls.add(method + "@" + Thread.currentThread().getName());
    }

    public static void showFullAd() {
        record("showFullAd");
    }

    public static void showExitDialog() {
        record("showExitDialog");
    }
}
