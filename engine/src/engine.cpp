/*
 * Ties the services, random generator, textures and director together and publishes the engine
 * through one process-wide pointer. Code that holds no engine reference, such as arc4random(),
 * reaches it through current(), which aborts when there is none; exists() is the test to make
 * first.
 */
#include "engine/engine.h"

#include <cstdio>
#include <cstdlib>

#include "engine/director.h"

namespace tp {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(const EngineServices& services, uint64_t seed)
    : m_services(services), m_random(seed), m_textures(*services.assets, *services.pictures) {
    if (!services.pictures || !services.text || !services.sound || !services.settings ||
        !services.assets || !services.log) {
        std::fprintf(stderr, "engine: a service is missing\n");
        std::abort();
    }
    // Published before the director is built, so code run by that construction can already call
    // current().
    g_current = this;
    m_director = std::make_unique<Director>(*this);
}

Engine::~Engine() {
    // Goes first, while g_current and the services can still be used by whatever the director
    // destroys.
    m_director.reset();
    // What changed since the last frame (or while scenes were destroyed) still reaches the disk.
    m_services.settings->endOfFrame();
    // A newer engine may have taken over the pointer, and then it is left alone.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) {
        std::fprintf(stderr, "engine: used before one was created\n");
        std::abort();
    }
    return *g_current;
}

bool Engine::exists() {
    return g_current != nullptr;
}

uint32_t arc4random() {
    return Engine::current().random().next();
}

}  // namespace tp
