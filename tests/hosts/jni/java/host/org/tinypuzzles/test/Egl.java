package org.tinypuzzles.test;

/** An offscreen GL ES 2.0 context on the calling thread, as a GLSurfaceView's render thread has. */
public final class Egl {
    private Egl() {}

    public static void load(String libraryPath) {
        System.load(libraryPath);
    }

    /** Makes a w x h pbuffer and its context current here (replacing any earlier one). */
    public static native boolean create(int width, int height);

    /** The frame drawn: RGBA, rows from the top. */
    public static native byte[] readPixels();

    /** Destroys the context and everything in it. */
    public static native void destroy();
}
