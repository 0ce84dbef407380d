package org.tinypuzzles.test;

/** Test-only entry points into the game library, beside the host classes. */
public final class Probe {
    private Probe() {}

    /** Builds a headless engine on this thread, runs start-up; returns the running scene. */
    public static native String startGame();

    /** Runs posted work and steps the engine by `frames` frames of 1/60 s. */
    public static native void step(int frames);

    public static native float sceneScaleY();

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
