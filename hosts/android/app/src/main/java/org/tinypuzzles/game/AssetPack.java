package org.tinypuzzles.game;

import android.content.Context;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;

/**
 * The asset pack travels in the APK's assets under pack/; the game reads it from plain files,
 * so the first run of each app version copies it into the files folder. The copy goes into a
 * fresh folder that is renamed into place when whole, so an interrupted copy is made again on
 * the next start instead of leaving half a pack.
 */
final class AssetPack {
    static final String FOLDER = "pack";
    private static final String STAMP = ".version";

    private AssetPack() {}

    static File unpack(Context context) throws IOException {
        File files = context.getFilesDir();
        File pack = new File(files, FOLDER);
        String version = versionOf(context);
        File stamp = new File(pack, STAMP);
        if (stamp.isFile() && version.equals(read(stamp))) return pack;

        File fresh = new File(files, FOLDER + ".new");
        deleteTree(fresh);
        if (!fresh.mkdirs()) throw new IOException("cannot make " + fresh);
        AssetManager assets = context.getAssets();
        String[] names = assets.list(FOLDER);
        if (names == null || names.length == 0) throw new IOException("the APK has no asset pack");
        byte[] buffer = new byte[64 * 1024];
        for (String name : names) {
            try (InputStream in = assets.open(FOLDER + "/" + name);
                 OutputStream out = new FileOutputStream(new File(fresh, name))) {
                int n;
                while ((n = in.read(buffer)) > 0) out.write(buffer, 0, n);
            }
        }
        Files.write(new File(fresh, STAMP).toPath(), version.getBytes(StandardCharsets.UTF_8));
        deleteTree(pack);
        if (!fresh.renameTo(pack)) throw new IOException("cannot move " + fresh + " to " + pack);
        return pack;
    }

    private static String versionOf(Context context) {
        try {
            PackageInfo info = context.getPackageManager().getPackageInfo(context.getPackageName(), 0);
            return info.versionName + "/" + info.lastUpdateTime;
        } catch (PackageManager.NameNotFoundException e) {
            return "unknown";
        }
    }

    private static String read(File f) {
        try {
            return new String(Files.readAllBytes(f.toPath()), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return "";
        }
    }

    private static void deleteTree(File f) {
        File[] children = f.listFiles();
        if (children != null) for (File c : children) deleteTree(c);
        f.delete();
    }
}
