// ParticleSystem: an effect made from a particle list (docs/particles.md). It is simulated
// every frame from the engine's random source and keeps its node after it finishes: game code
// removes it when it wants to.
//
//     auto* burst = scene->addChild(tp::ParticleSystem::create("LC_Part_1.plist"), 50);
//     burst->setPosition({512, 384});
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/plist.h"

namespace tp {

/// The emitter settings of a particle list.
struct ParticleConfig {
    std::string texture;
    BlendMode blend = BlendMode::Normal;
    double duration = -1;
    double emissionRate = 0;
    int burstCount = 0;
    int maxParticles = 200;
    double lifetime = 1, lifetimeVar = 0;
    double sourceVarX = 0, sourceVarY = 0;
    double speed = 100, speedVar = 0;
    double angle = 90, angleVar = 0;
    double gravityX = 0, gravityY = 0;
    double startSize = 32, startSizeVar = 0, endSize = -1, endSizeVar = 0;
    double startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    float startColor[4] = {1, 1, 1, 1}, startColorVar[4] = {0, 0, 0, 0};
    float endColor[4] = {1, 1, 1, 0}, endColorVar[4] = {0, 0, 0, 0};

    /// Reads a particle list; an error names the file and the problem.
    static std::optional<ParticleConfig> fromPlist(const PlistValue& root, const std::string& file,
                                                   std::string* error);
};

class ParticleSystem : public Node {
  public:
    /// Loads the list by file name from the asset pack; a missing or malformed list gives an
    /// effect that draws nothing (and one log line).
    explicit ParticleSystem(const std::string& file);
    explicit ParticleSystem(const ParticleConfig& config);
    static std::unique_ptr<ParticleSystem> create(const std::string& file) {
        return std::make_unique<ParticleSystem>(file);
    }
    const char* typeName() const override { return "ParticleSystem"; }

    const ParticleConfig& config() const { return m_config; }
    /// True once the emitter has stopped and every particle has died.
    bool isFinished() const;
    size_t particleCount() const { return m_particles.size(); }
    void stopSystem() { m_active = false; }
    /// When on, the effect removes itself from its parent in the frame in which it finishes
    /// (a fire-and-forget burst: keep no pointer to it).
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }

    void simulate(double dt) override;
    bool needsSimulate() const override { return !isFinished(); }
    void visit(DrawContext& ctx, const Affine& parentWorld) override;

  protected:
    std::string pictureName() const override { return m_file; }

  private:
    struct Particle {
        Vec2 pos, vel;
        float life, age;
        float size0, size1, spin0, spin1;
        float c0[4], c1[4];
    };
    void emit();
    std::string m_file;
    ParticleConfig m_config;
    TextureId m_texture = 0;
    std::vector<Particle> m_particles;
    bool m_active = true;
    bool m_burstDone = false;
    bool m_autoRemove = false;
    double m_elapsed = 0;
    double m_emitAccumulator = 0;
};

}  // namespace tp
