package org.tinypuzzles.game;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * The host's sound class, as a recorder: every call the game makes, as "method:arguments".
 * It lacks setMusicVolume, which the game must simply skip.
 */
public final class HostSound {
    private HostSound() {}

    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    private static int nextStream = 100;

    private static String name(String path) {
        return path.substring(path.lastIndexOf('/') + 1);
    }

    public static int playEffect(String path, boolean loop, float pitch, float pan, float gain) {
        int stream = nextStream++;
        calls.add("playEffect:" + name(path) + "," + loop + "," + stream);
        return stream;
    }

    public static void stopEffect(int stream) {
        calls.add("stopEffect:" + stream);
    }

    public static void pauseAllEffects() {
        calls.add("pauseAllEffects");
    }

    public static void resumeAllEffects() {
        calls.add("resumeAllEffects");
    }

    public static void stopAllEffects() {
        calls.add("stopAllEffects");
    }

    public static void playMusic(String path, boolean loop) {
        calls.add("playMusic:" + name(path) + "," + loop);
    }

    public static void pauseMusic() {
        calls.add("pauseMusic");
    }

    public static void resumeMusic() {
        calls.add("resumeMusic");
    }
}
