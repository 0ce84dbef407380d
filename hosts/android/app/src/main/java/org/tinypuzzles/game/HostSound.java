package org.tinypuzzles.game;

import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;

import java.io.IOException;
import java.util.HashMap;
import java.util.Map;

/**
 * The game's sound, called by the game library from its render thread (and only from there):
 * effects through a sound pool, the background music through a media player. Effect ids
 * returned here are this class's own, so a play whose sample is still loading can be stopped
 * before it starts.
 */
public final class HostSound {
    private static final String TAG = "TinyPuzzles";
    private static SoundPool pool;
    private static final Map<String, Integer> samples = new HashMap<>();
    private static final Map<Integer, Boolean> loaded = new HashMap<>();
    /** Plays waiting for their sample: our id -> the play. */
    private static final Map<Integer, Pending> pending = new HashMap<>();
    /** Our id -> the pool's stream id. */
    private static final Map<Integer, Integer> streams = new HashMap<>();
    private static int nextId = 1;
    private static MediaPlayer music;
    private static float musicVolume = 1f;

    private static final class Pending {
        final int sample;
        final boolean loop;
        final float rate, left, right;

        Pending(int sample, boolean loop, float rate, float left, float right) {
            this.sample = sample;
            this.loop = loop;
            this.rate = rate;
            this.left = left;
            this.right = right;
        }
    }

    private HostSound() {}

    private static synchronized SoundPool pool() {
        if (pool == null) {
            pool = new SoundPool.Builder()
                    .setMaxStreams(16)
                    .setAudioAttributes(new AudioAttributes.Builder()
                            .setUsage(AudioAttributes.USAGE_GAME)
                            .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                            .build())
                    .build();
            pool.setOnLoadCompleteListener((p, sample, status) -> loadComplete(sample, status));
        }
        return pool;
    }

    private static synchronized void loadComplete(int sample, int status) {
        loaded.put(sample, status == 0);
        for (Map.Entry<Integer, Pending> e : new HashMap<>(pending).entrySet()) {
            Pending p = e.getValue();
            if (p.sample != sample) continue;
            pending.remove(e.getKey());
            if (status == 0) start(e.getKey(), p);
        }
    }

    private static void start(int id, Pending p) {
        int stream = pool().play(p.sample, p.left, p.right, 1, p.loop ? -1 : 0, p.rate);
        if (stream != 0) streams.put(id, stream);
    }

    /** Plays an effect; returns its id, 0 when it cannot play. Pan -1..1, gain 0..1. */
    public static synchronized int playEffect(String path, boolean loop, float pitch, float pan, float gain) {
        Integer sample = samples.get(path);
        if (sample == null) {
            sample = pool().load(path, 1);
            if (sample == 0) return 0;
            samples.put(path, sample);
        }
        float left = gain * Math.min(1f, 1f - pan), right = gain * Math.min(1f, 1f + pan);
        Pending p = new Pending(sample, loop, Math.max(0.5f, Math.min(2f, pitch)), left, right);
        int id = nextId++;
        Boolean ready = loaded.get(sample);
        if (ready == null) pending.put(id, p);
        else if (ready) start(id, p);
        else return 0;
        return id;
    }

    public static synchronized void stopEffect(int id) {
        pending.remove(id);
        Integer stream = streams.remove(id);
        if (stream != null) pool().stop(stream);
    }

    public static synchronized void pauseAllEffects() {
        pool().autoPause();
    }

    public static synchronized void resumeAllEffects() {
        pool().autoResume();
    }

    public static synchronized void stopAllEffects() {
        pending.clear();
        for (int stream : streams.values()) pool().stop(stream);
        streams.clear();
    }

    public static synchronized void playMusic(String path, boolean loop) {
        if (music != null) music.release();
        music = new MediaPlayer();
        try {
            music.setDataSource(path);
            music.setLooping(loop);
            music.setVolume(musicVolume, musicVolume);
            music.prepare();
            music.start();
        } catch (IOException | IllegalStateException e) {
            Log.w(TAG, "cannot play " + path, e);
            music.release();
            music = null;
        }
    }

    public static synchronized void pauseMusic() {
        if (music != null && music.isPlaying()) music.pause();
    }

    public static synchronized void resumeMusic() {
        if (music != null && !music.isPlaying()) music.start();
    }

    public static synchronized void setMusicVolume(float volume) {
        musicVolume = Math.max(0f, Math.min(1f, volume));
        if (music != null) music.setVolume(musicVolume, musicVolume);
    }
}
