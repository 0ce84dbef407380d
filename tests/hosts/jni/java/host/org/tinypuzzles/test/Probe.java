package org.tinypuzzles.test;

/** Test-only entry points into the game library, beside the host classes. */
public final class Probe {
    private Probe() {}

    /** Seeds the game's random source (before the first surface change) so a run repeats. */
    public static native void fixSeed(long seed);

    /** The class name of the running scene, or "none". */
    public static native String runningScene();

    public static native float sceneScaleY();

    /** Seconds of game time stepped so far. */
    public static native double gameTime();

    /** The centre, in design units, of the first node showing this picture, or null. */
    public static native float[] centreOf(String picture);

    /** Work posted to the game's main thread and not run yet. */
    public static native int pending();

    /** The game's four requests, made on this thread. */
    public static native void requestAll();

    /** The same four, made from a thread the VM did not start. */
    public static native void requestAllFromNativeThread();

    /** One static "()V" call through the bridge: whether it ran without throwing. */
    public static native boolean callHost(String classPath, String method);

    /** Runs JNI_OnLoad again; whether a new application object replaced the old one. */
    public static native boolean reinitialise();
}
