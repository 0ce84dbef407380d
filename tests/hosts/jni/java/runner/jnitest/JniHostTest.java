package jnitest;

import java.awt.image.BufferedImage;
import java.io.File;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import javax.imageio.ImageIO;

/**
 * Plays the phone's activity on a desktop JVM: loads the game library behind an isolated class
 * loader, as an app's classes are, makes an offscreen GL context (the EGL helper), and drives the
 * game view's natives as a GLSurfaceView's render thread would: surface, frames by a monotonic
 * clock, touches in pixels, the back key, pause and resume, a lost context. Checks the frames'
 * pixels against the desktop program's screenshot of the same moment, the host's sound class and
 * requests, and the bridge's class look-ups.
 * Arguments: the host classes' jar, the library, the EGL helper, the reference screenshot.
 */
public final class JniHostTest {
    private static final int W = 1024, H = 768;
    private static final long T0 = 5_000_000_000L;  // the host's clock need not start at 0
    private static int failures = 0;
    private static long frame = 0;
    private static Class<?> view, probe, egl, base, sound;
    private static String filesDir, assetsDir;

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok    " : "FAIL  ") + what);
        if (!ok) failures++;
    }

    private static Object call(Class<?> cls, String name, Object... args) throws Exception {
        for (Method m : cls.getMethods()) {
            if (m.getName().equals(name) && m.getParameterCount() == args.length) {
                try {
                    return m.invoke(null, args);
                } catch (InvocationTargetException e) {
                    throw new AssertionError(name + " threw into Java: " + e.getCause(), e.getCause());
                }
            }
        }
        throw new NoSuchMethodException(cls.getName() + "." + name);
    }

    @SuppressWarnings("unchecked")
    private static List<String> take(Class<?> cls) throws Exception {
        List<String> calls = (List<String>) cls.getField("calls").get(null);
        synchronized (calls) {
            List<String> copy = new ArrayList<>(calls);
            calls.clear();
            return copy;
        }
    }

    private static List<String> methods(List<String> calls) {
        List<String> out = new ArrayList<>();
        for (String c : calls) out.add(c.substring(0, c.indexOf('@')));
        return out;
    }

    private static long now() {
        return T0 + Math.round(frame * 1e9 / 60);
    }

    /** Draws `frames` frames, 1/60 s of the host's clock apart. */
    private static void frames(int frames) throws Exception {
        for (int i = 0; i < frames; i++) {
            frame++;
            call(view, "nativeDrawFrame", now());
        }
    }

    private static String scene() throws Exception {
        return (String) call(probe, "runningScene");
    }

    /** The pixel under a design point on a W x H window (origin top left for the host). */
    private static float[] pixelOf(String picture) throws Exception {
        float[] c = (float[]) call(probe, "centreOf", picture);
        if (c == null) return null;
        return new float[] {c[0] * W / 1024f, H - c[1] * H / 768f};
    }

    private static void tap(int pointer, float[] px) throws Exception {
        call(view, "nativeTouchDown", pointer, px[0], px[1]);
        frames(1);
        call(view, "nativeTouchUp", pointer, px[0], px[1]);
    }

    private static byte[] pixels() throws Exception {
        return (byte[]) call(egl, "readPixels");
    }

    /** Per channel: how many of the frame's pixels differ from the reference by more than 2. */
    private static String compare(byte[] rgba, BufferedImage ref) {
        if (ref.getWidth() != W || ref.getHeight() != H) return "reference is not " + W + "x" + H;
        long off = 0;
        int worst = 0;
        for (int y = 0; y < H; y++) {
            for (int x = 0; x < W; x++) {
                int argb = ref.getRGB(x, y);
                int i = (y * W + x) * 4;
                int dr = Math.abs((rgba[i] & 255) - ((argb >> 16) & 255));
                int dg = Math.abs((rgba[i + 1] & 255) - ((argb >> 8) & 255));
                int db = Math.abs((rgba[i + 2] & 255) - (argb & 255));
                int d = Math.max(dr, Math.max(dg, db));
                worst = Math.max(worst, d);
                if (d > 2) off++;
            }
        }
        return off + " pixels off by more than 2 (worst " + worst + ")";
    }

    private static boolean sameBytes(byte[] a, byte[] b) {
        return a != null && b != null && java.util.Arrays.equals(a, b);
    }

    private static void newSurface() throws Exception {
        check((Boolean) call(egl, "create", W, H), "an offscreen " + W + "x" + H + " GL ES 2.0 context");
        call(view, "nativeSurfaceCreated", filesDir, assetsDir);
        call(view, "nativeSurfaceChanged", W, H);
    }

    public static void main(String[] args) throws Exception {
        URL hostJar = new File(args[0]).toURI().toURL();
        String library = new File(args[1]).getAbsolutePath();
        String eglHelper = new File(args[2]).getAbsolutePath();
        BufferedImage reference = ImageIO.read(new File(args[3]));
        assetsDir = System.getenv("TP_ASSETS_DIR");
        filesDir = Files.createTempDirectory("tp-phone-files").toString();

        boolean hidden;
        try {
            ClassLoader.getSystemClassLoader().loadClass("org.tinypuzzles.game.HostActivity");
            hidden = false;
        } catch (ClassNotFoundException e) {
            hidden = true;
        }
        check(hidden, "the host classes are invisible to the system class loader");

        ClassLoader app = new URLClassLoader(new URL[] {hostJar}, ClassLoader.getPlatformClassLoader());
        Class<?> host = Class.forName("org.tinypuzzles.game.HostActivity", true, app);
        base = Class.forName("org.tinypuzzles.game.HostBaseActivity", true, app);
        view = Class.forName("org.tinypuzzles.game.GameView", true, app);
        sound = Class.forName("org.tinypuzzles.game.HostSound", true, app);
        probe = Class.forName("org.tinypuzzles.test.Probe", true, app);
        egl = Class.forName("org.tinypuzzles.test.Egl", true, app);
        call(egl, "load", eglHelper);
        call(host, "loadGame", library);
        call(probe, "fixSeed", 1L);

        // The render thread: surface created and changed start the game, as on the phone.
        newSurface();
        check("Spash_Screen".equals(scene()), "the first surface change runs start-up: " + scene());
        call(view, "nativeDrawFrame", now());  // the first frame draws and steps nothing
        List<String> started = take(sound);
        check(started.contains("playMusic:BG_S.mp3,true"),
              "the music starts through the host's sound class: " + started);

        // 6.5 s of frames: the main menu with its info board coming in.
        frames(390);
        check(Math.abs((Double) call(probe, "gameTime") - 6.5) < 1e-9,
              "390 frames 1/60 s apart step 6.5 s of game time: " + call(probe, "gameTime"));
        check("HelloWorld".equals(scene()), "the main menu runs: " + scene());
        byte[] menu = pixels();
        String diff = compare(menu, reference);
        check(diff.startsWith("0 pixels"), "the frame is the desktop program's at 6.5 s: " + diff);

        // A stall does not run the game ahead by all the time missed.
        double before = (Double) call(probe, "gameTime");
        frame += 60;  // a second with no frame
        frames(1);
        double caught = (Double) call(probe, "gameTime") - before;
        check(caught > 0 && caught <= 5.0 / 60 + 1e-9, "a 1 s stall catches up at most 5 steps: " + caught);

        // A lost context: every texture and program is made again, the game goes on unchanged.
        frames(1);
        byte[] beforeLoss = pixels();
        double t = (Double) call(probe, "gameTime");
        call(egl, "destroy");
        call(view, "nativeContextLost");
        newSurface();
        call(view, "nativeDrawFrame", now());  // the same moment: no time passes
        check(sameBytes(beforeLoss, pixels()), "after a lost context the same frame is drawn again");
        check((Double) call(probe, "gameTime") == t && "HelloWorld".equals(scene()),
              "and the game did not restart");

        // Pause and resume: music and effects through the host, no time passes while paused.
        take(sound);
        call(view, "nativePause");
        List<String> paused = take(sound);
        check(paused.equals(List.of("pauseMusic", "pauseAllEffects")), "pause pauses music, then effects: " + paused);
        double atPause = (Double) call(probe, "gameTime");
        frames(30);
        check((Double) call(probe, "gameTime") == atPause, "no game time passes while paused");
        call(view, "nativeResume");
        List<String> resumed = take(sound);
        check(resumed.equals(List.of("resumeMusic", "resumeAllEffects")), "resume restarts them: " + resumed);
        frames(1);
        check((Double) call(probe, "gameTime") == atPause, "the paused time is not caught up");

        // The back key on the menu asks for the exit dialog; the menu stays.
        take(base);
        call(view, "nativeBackKey");
        check(methods(take(base)).equals(List.of("showExitDialog")), "the back key on the menu asks for the exit dialog");
        check("HelloWorld".equals(scene()), "and the menu stays");

        // Taps in window pixels: the info board's next button, then play, to the level board.
        frames(90);
        float[] next = pixelOf("Info_Next.png");
        check(next != null, "the info board's next button is shown");
        if (next != null) tap(0, next);
        frames(120);
        float[] play = pixelOf("Main_Play.png");
        check(play != null, "the play button is there");
        take(sound);
        if (play != null) tap(0, play);
        frames(150);
        check("Level_Screen".equals(scene()), "a tap in pixels on play reaches the level board: " + scene());
        // The host's sound class lacks setMusicVolume, which the level board calls: skipped.
        List<String> cues = take(sound);
        check(cues.stream().anyMatch(c -> c.startsWith("playEffect:") && c.contains(",false,")),
              "the button's cue plays through the host's playEffect: " + cues);

        // A second finger during a drag changes nothing: it neither takes the back button nor
        // ends the first finger's touch, which still starts level 1 when it lifts.
        frames(120);
        float[] level = pixelOf("Level_1.png");
        float[] back = pixelOf("BTN_Back.png");
        check(level != null && back != null, "the level board's level 1 and back buttons are shown");
        if (level != null && back != null) {
            take(base);
            call(view, "nativeTouchDown", 0, level[0], level[1]);
            frames(1);
            call(view, "nativeTouchMove", 0, level[0] + 2, level[1] + 1);
            call(view, "nativeTouchDown", 1, back[0], back[1]);
            frames(1);
            call(view, "nativeTouchMove", 1, back[0] + 3, back[1]);
            call(view, "nativeTouchUp", 1, back[0] + 3, back[1]);
            frames(90);
            check("Level_Screen".equals(scene()) && take(base).isEmpty(),
                  "a second pointer's tap on back does nothing while the first is down");
            call(view, "nativeTouchUp", 0, level[0] + 2, level[1] + 1);
            frames(150);
            List<String> asked = methods(take(base));
            check(asked.contains("showFullAd"), "the first pointer's tap still starts level 1: " + asked);
        }

        // Requests and look-ups through the app's class loader, from this and another thread.
        List<String> expected = List.of("showFullAd", "OpenMoreGame", "showExitDialog");
        call(probe, "requestAll");
        List<String> onMain = take(base);
        check(methods(onMain).equals(expected),
              "requests reach the host methods that exist (openRateGame is missing): " + onMain);
        call(probe, "requestAllFromNativeThread");
        List<String> onNative = take(base);
        check(methods(onNative).equals(expected), "from a native thread, through the app's class loader: " + onNative);
        check(!onNative.isEmpty() && !onNative.get(0).endsWith("@main"), "on that other thread");

        check(!(Boolean) call(probe, "callHost", "org/tinypuzzles/game/NoSuchActivity", "showFullAd"),
              "a missing class is skipped");
        check(!(Boolean) call(probe, "callHost", "org/tinypuzzles/game/HostActivity", "openRateGame"),
              "a missing method is skipped");
        check(!(Boolean) call(probe, "callHost", "org/tinypuzzles/game/HostActivity", "OpenMoreGame"),
              "a throwing host method counts as not answered");
        check((Boolean) call(probe, "callHost", "org/tinypuzzles/game/HostBaseActivity", "showExitDialog"),
              "a present method is called");
        take(base);

        // scaleView from another thread waits for the render thread's next frame.
        Thread ui = new Thread(() -> {
            try {
                call(host, "scaleView", 192.0f);
            } catch (Exception e) {
                throw new RuntimeException(e);
            }
        }, "ui");
        ui.start();
        ui.join();
        check((Integer) call(probe, "pending") == 1, "scaleView from another thread is posted");
        frames(31);
        float y = (Float) call(probe, "sceneScaleY");
        check(Math.abs(y - 0.75f) < 1e-5, "and squeezes the scene to 0.75 over the next frames: " + y);

        check((Boolean) call(probe, "reinitialise"), "a second initialisation replaces the application object");
        call(probe, "requestAll");
        check(methods(take(base)).equals(expected), "and its requests still reach the host");
        call(egl, "destroy");

        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("all checks passed");
    }
}
