package org.tinypuzzles.game;

/**
 * The game view as the library sees it: the natives its render thread calls. The phone's own
 * view (hosts/android) declares the same natives.
 */
public final class GameView {
    private GameView() {}

    public static native void nativeSurfaceCreated(String filesDir, String assetsDir);

    public static native void nativeSurfaceChanged(int width, int height);

    public static native void nativeDrawFrame(long monotonicNanos);

    public static native void nativeTouchDown(int pointer, float x, float y);

    public static native void nativeTouchMove(int pointer, float x, float y);

    public static native void nativeTouchUp(int pointer, float x, float y);

    public static native void nativeTouchCancel(int pointer, float x, float y);

    public static native void nativeBackKey();

    public static native void nativePause();

    public static native void nativeResume();

    public static native void nativeContextLost();
}
