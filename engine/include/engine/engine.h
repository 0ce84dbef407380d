// The engine context: the services, the director, the random source and the texture table of
// one running game. Hosts and the headless driver create exactly one; game code reaches it with
// tp::Engine::current().
#pragma once

#include <cstdint>
#include <memory>

#include "engine/random.h"
#include "engine/services.h"
#include "engine/texture_table.h"

namespace tp {

class Director;

/// The services an engine runs on. Not owned: the host keeps them alive longer than the engine.
struct EngineServices {
    IPictureInfo* pictures = nullptr;
    ITextMeasurer* text = nullptr;
    ISoundPlayer* sound = nullptr;
    ISettings* settings = nullptr;
    IAssetLocator* assets = nullptr;
    ILog* log = nullptr;
};

class Engine {
  public:
    /// Creates the engine and makes it the current one. Every service must be set.
    Engine(const EngineServices& services, uint64_t seed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this process. Only valid between construction and destruction of one.
    static Engine& current();
    static bool exists();

    Director& director() { return *m_director; }
    /// The director, or nullptr while it is being created or destroyed.
    Director* directorIfAny() { return m_director.get(); }
    Random& random() { return m_random; }
    TextureTable& textures() { return m_textures; }
    ISoundPlayer& sound() { return *m_services.sound; }
    ISettings& settings() { return *m_services.settings; }
    ITextMeasurer& text() { return *m_services.text; }
    IAssetLocator& assets() { return *m_services.assets; }
    ILog& log() { return *m_services.log; }
    const EngineServices& services() const { return m_services; }

  private:
    EngineServices m_services;
    Random m_random;
    TextureTable m_textures;
    std::unique_ptr<Director> m_director;
};

/// A 32-bit random number from the current engine's random source. It lives in tp, never in
/// the global namespace: the C library declares a global arc4random of its own (unseeded), so
/// code outside namespace tp must call this one as tp::arc4random().
uint32_t arc4random();

}  // namespace tp
