// The engine's services: each an interface that a backend implements. The engine also
// ships a null or recording twin of each (twins.h) so everything runs headless in tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/draw_list.h"
#include "engine/types.h"

namespace tp {

/// Picture sizes. The geometry of a sprite is its picture's size in pixels (1 pixel = 1
/// design unit at scale 1), so backends and the headless twin must agree on it exactly.
class IPictureInfo {
  public:
    virtual ~IPictureInfo() = default;
    /// The size of the picture at `path` (a full path), or nothing when it cannot be read.
    virtual std::optional<Size> pictureSize(const std::string& path) = 0;
};

/// Measures text as the renderer will draw it.
class ITextMeasurer {
  public:
    virtual ~ITextMeasurer() = default;
    /// Size of `text` set in the font file at `fontPath` at `fontSize`, including an outline
    /// of `outlineWidth` on every side.
    virtual Size measure(const std::string& text, const std::string& fontPath, float fontSize,
                         int outlineWidth) = 0;
};

/// Draws one frame's draw list.
class IRenderer {
  public:
    virtual ~IRenderer() = default;
    /// Renders `list`. `textures` resolves a TextureId to its full file path ("" = missing:
    /// the renderer draws a placeholder of the quad's size).
    virtual void render(const DrawList& list, const class TextureTable& textures) = 0;
};

/// Sound player. Effect identifiers are never 0 and never reused within a run, so a stale
/// identifier never stops another sound.
class ISoundPlayer {
  public:
    virtual ~ISoundPlayer() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    /// 0..1
    virtual void setMusicVolume(float volume) = 0;
    /// Plays an effect once (or looped); returns its identifier (0 only if it could not play).
    virtual unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    /// Stops the effect with this identifier if it still plays; anything else is ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
};

/// Persistent key-value store of bools and ints. A key never written reads false / 0.
class ISettings {
  public:
    virtual ~ISettings() = default;
    virtual bool getBool(const std::string& key) const = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual int getInt(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual bool has(const std::string& key) const = 0;
    /// Writes pending changes now.
    virtual void flush() = 0;
    /// Called by the director at the end of every frame: writes what changed in it.
    virtual void endOfFrame() { flush(); }
    /// Every key present, for state dumps: (key, "bool"|"int", value).
    struct Entry {
        std::string key;
        bool isBool;
        int value;
    };
    virtual std::vector<Entry> entries() const = 0;
};

/// Where the packaged files are.
class IAssetLocator {
  public:
    virtual ~IAssetLocator() = default;
    /// The full path of a packaged file, or "" when it is missing (logged once per name).
    virtual std::string resolve(const std::string& name) = 0;
};

/// Log sink. The engine logs one line per problem (a missing file, a corrupt store).
class ILog {
  public:
    virtual ~ILog() = default;
    virtual void line(const std::string& tag, const std::string& message) = 0;
};

}  // namespace tp
