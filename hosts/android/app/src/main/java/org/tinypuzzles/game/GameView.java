package org.tinypuzzles.game;

import android.annotation.SuppressLint;
import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The game's render view. Its render thread is the game's main thread: every native below runs
 * there (touches, the back key, pause and resume are queued to it), and the game steps and
 * draws one frame per onDrawFrame by the monotonic clock.
 */
@SuppressLint("ViewConstructor")
public final class GameView extends GLSurfaceView {
    /** A new GL context: the first, or one after the old was lost (the game makes its textures
     *  and programs again; nothing else restarts). The folders are fixed by the first call. */
    static native void nativeSurfaceCreated(String filesDir, String assetsDir);
    /** The surface's size in pixels; the first call starts the game. */
    static native void nativeSurfaceChanged(int width, int height);
    /** Steps the game for the time since the last frame (fixed 1/60 s steps) and draws. */
    static native void nativeDrawFrame(long monotonicNanos);
    /** Touches in window pixels; the game follows the first pointer only. */
    static native void nativeTouchDown(int pointer, float x, float y);
    static native void nativeTouchMove(int pointer, float x, float y);
    static native void nativeTouchUp(int pointer, float x, float y);
    static native void nativeTouchCancel(int pointer, float x, float y);
    static native void nativeBackKey();
    static native void nativePause();
    static native void nativeResume();
    /** For a host that learns of a lost context before the next surface. */
    static native void nativeContextLost();

    GameView(Context context, String filesDir, String assetsDir) {
        super(context);
        setEGLContextClientVersion(2);
        // What the game asks for: RGBA 8888, depth 24, stencil 8, no multisampling.
        setEGLConfigChooser(8, 8, 8, 8, 24, 8);
        setPreserveEGLContextOnPause(true);
        setRenderer(new Renderer() {
            @Override
            public void onSurfaceCreated(GL10 unused, EGLConfig config) {
                nativeSurfaceCreated(filesDir, assetsDir);
            }

            @Override
            public void onSurfaceChanged(GL10 unused, int width, int height) {
                nativeSurfaceChanged(width, height);
            }

            @Override
            public void onDrawFrame(GL10 unused) {
                nativeDrawFrame(System.nanoTime());
            }
        });
        setRenderMode(RENDERMODE_CONTINUOUSLY);
    }

    @Override
    @SuppressLint("ClickableViewAccessibility")
    public boolean onTouchEvent(MotionEvent e) {
        final int action = e.getActionMasked();
        switch (action) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP: {
                final int i = e.getActionIndex();
                final int id = e.getPointerId(i);
                final float x = e.getX(i), y = e.getY(i);
                final boolean down = action == MotionEvent.ACTION_DOWN
                        || action == MotionEvent.ACTION_POINTER_DOWN;
                queueEvent(() -> {
                    if (down) nativeTouchDown(id, x, y);
                    else nativeTouchUp(id, x, y);
                });
                return true;
            }
            case MotionEvent.ACTION_MOVE: {
                // Every pointer's position; the game takes the one it follows.
                final int n = e.getPointerCount();
                final int[] ids = new int[n];
                final float[] xs = new float[n], ys = new float[n];
                for (int i = 0; i < n; i++) {
                    ids[i] = e.getPointerId(i);
                    xs[i] = e.getX(i);
                    ys[i] = e.getY(i);
                }
                queueEvent(() -> {
                    for (int i = 0; i < n; i++) nativeTouchMove(ids[i], xs[i], ys[i]);
                });
                return true;
            }
            case MotionEvent.ACTION_CANCEL: {
                final int id = e.getPointerId(0);
                final float x = e.getX(0), y = e.getY(0);
                queueEvent(() -> nativeTouchCancel(id, x, y));
                return true;
            }
            default:
                return super.onTouchEvent(e);
        }
    }
}
