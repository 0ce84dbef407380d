package jnitest;

import java.io.File;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.List;

/**
 * Loads the game library behind an isolated class loader, as an app's classes are, and checks
 * the bridge both ways: scaleView into the game, the four requests out to the host.
 * Arguments: the host classes' jar, the library.
 */
public final class JniHostTest {
    private static int failures = 0;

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
    private static List<String> takeCalls(Class<?> base) throws Exception {
        List<String> calls = (List<String>) base.getField("calls").get(null);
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

    public static void main(String[] args) throws Exception {
        URL hostJar = new File(args[0]).toURI().toURL();
        String library = new File(args[1]).getAbsolutePath();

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
        Class<?> base = Class.forName("org.tinypuzzles.game.HostBaseActivity", true, app);
        Class<?> probe = Class.forName("org.tinypuzzles.test.Probe", true, app);
        call(host, "loadGame", library);

        check("Spash_Screen".equals(call(probe, "startGame")), "start-up runs the splash screen");

        // On the game's main thread scaleView acts at once.
        call(host, "scaleView", 192.0f);
        call(probe, "step", 31);
        float y = (Float) call(probe, "sceneScaleY");
        check(Math.abs(y - 0.75f) < 1e-5, "scaleView(192) on a 768 px window squeezes to 0.75: " + y);

        // From another thread it waits for the main thread's next step.
        Thread ui = new Thread(() -> {
            try {
                call(host, "scaleView", 0.0f);
            } catch (Exception e) {
                throw new RuntimeException(e);
            }
        }, "ui");
        ui.start();
        ui.join();
        check((Integer) call(probe, "pending") == 1, "a call from another thread is posted");
        check((Float) call(probe, "sceneScaleY") == y, "and does not touch the scene there");
        call(probe, "step", 31);
        check((Float) call(probe, "sceneScaleY") == 1.0f, "it runs before the next step: back to 1.0");

        List<String> expected = List.of("showFullAd", "OpenMoreGame", "showExitDialog");
        call(probe, "requestAll");
        List<String> onMain = takeCalls(base);
        check(methods(onMain).equals(expected),
              "requests reach the host methods that exist (openRateGame is missing): " + onMain);

        call(probe, "requestAllFromNativeThread");
        List<String> onNative = takeCalls(base);
        check(methods(onNative).equals(expected),
              "from a native thread, through the app's class loader: " + onNative);
        check(!onNative.isEmpty() && !onNative.get(0).endsWith("@main"), "on that other thread");

        check(!(Boolean) call(probe, "callHost", "org/tinypuzzles/game/NoSuchActivity", "showFullAd"),
              "a missing class is skipped");
        check(!(Boolean) call(probe, "callHost", "org/tinypuzzles/game/HostActivity", "openRateGame"),
              "a missing method is skipped");
        check(!(Boolean) call(probe, "callHost", "org/tinypuzzles/game/HostActivity", "OpenMoreGame"),
              "a throwing host method counts as not answered");
        check((Boolean) call(probe, "callHost", "org/tinypuzzles/game/HostBaseActivity", "showExitDialog"),
              "a present method is called");
        takeCalls(base);

        check((Boolean) call(probe, "reinitialise"), "a second initialisation replaces the application object");
        call(probe, "requestAll");
        check(methods(takeCalls(base)).equals(expected), "and its requests still reach the host");

        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("all checks passed");
    }
}
