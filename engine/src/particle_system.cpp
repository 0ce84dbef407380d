/*
 * Loads emitter settings from a plist, spawns particles from them, moves them step by step and
 * draws them as textured quads. fromPlist turns a parsed tree into a checked ParticleConfig, and
 * the constructors store a config and intern its texture. From then on simulate spawns through
 * emit, moves the particles and drops the dead, while visit works out each particle's look from
 * its age. Textures and random numbers come from Engine::current(), so an engine has to be current
 * when they are needed.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/draw_context.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace tp {

namespace {
constexpr double kPi = 3.14159265358979323846;

// A null value leaves out untouched, so the config's default colour stays. A bad element can leave
// earlier channels already written, which does not matter because fromPlist then drops the whole
// config.
bool readColor(const PlistValue& v, float out[4]) {
    if (v.isNull()) return true;
    if (!v.isArray() || v.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        if (!v[i].isNumber()) return false;
        out[i] = float(std::clamp(v[i].asReal(), 0.0, 1.0));
    }
    return true;
}
}  // namespace

std::optional<ParticleConfig> ParticleConfig::fromPlist(const PlistValue& root,
                                                        const std::string& file,
                                                        std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<ParticleConfig> {
        if (error) *error = file + ": " + why;
        return std::nullopt;
    };
    if (!root.isDict()) return fail("the root is not a dict");
    if (root.has("format") && root["format"].asString() != "tp-particles-1")
        return fail("unknown format \"" + root["format"].asString() + "\"");
    ParticleConfig c;
    c.texture = root["texture"].asString();
    std::string blend = root["blend"].asString("normal");
    if (blend == "additive")
        c.blend = BlendMode::Additive;
    else if (blend != "normal")
        return fail("unknown blend \"" + blend + "\"");
    std::string bad;
    // An absent or non-numeric key falls back to the field's present value. Text such as "inf" or
    // "nan" parses as a real, hence the finite check; the first such key is kept and reported once
    // the reads are done.
    auto real = [&](const char* key, double& field) {
        field = root[key].asReal(field);
        if (!std::isfinite(field) && bad.empty()) bad = key;
    };
    real("duration", c.duration);
    real("emissionRate", c.emissionRate);
    c.burstCount = int(root["burstCount"].asInteger(c.burstCount));
    c.maxParticles = int(root["maxParticles"].asInteger(c.maxParticles));
    real("lifetime", c.lifetime);
    real("lifetimeVariance", c.lifetimeVar);
    real("sourceVarianceX", c.sourceVarX);
    real("sourceVarianceY", c.sourceVarY);
    real("speed", c.speed);
    real("speedVariance", c.speedVar);
    real("angle", c.angle);
    real("angleVariance", c.angleVar);
    real("gravityX", c.gravityX);
    real("gravityY", c.gravityY);
    real("startSize", c.startSize);
    real("startSizeVariance", c.startSizeVar);
    real("endSize", c.endSize);
    real("endSizeVariance", c.endSizeVar);
    real("startSpin", c.startSpin);
    real("startSpinVariance", c.startSpinVar);
    real("endSpin", c.endSpin);
    real("endSpinVariance", c.endSpinVar);
    if (!readColor(root["startColor"], c.startColor) ||
        !readColor(root["startColorVariance"], c.startColorVar) ||
        !readColor(root["endColor"], c.endColor) ||
        !readColor(root["endColorVariance"], c.endColorVar))
        return fail("a colour is not an array of four numbers");
    if (!bad.empty()) return fail(bad + " is not a finite number");
    if (c.maxParticles < 0 || c.maxParticles > 10000) return fail("maxParticles out of range");
    // Variances are not checked here. emit clamps the lifetimes, sizes and colours they produce.
    if (c.burstCount < 0 || c.emissionRate < 0 || c.lifetime < 0)
        return fail("negative count, rate or lifetime");
    return c;
}

// On failure the system is left inactive with its burst marked done, so isFinished() holds and
// simulate spawns nothing. loadPlist has already logged a file it could not load, so only a config
// error is logged here.
ParticleSystem::ParticleSystem(const std::string& file) : m_file(file) {
    std::optional<PlistValue> root = loadPlist(file);
    std::string error;
    std::optional<ParticleConfig> c;
    if (root) c = ParticleConfig::fromPlist(*root, file, &error);
    if (!c) {
        if (root) logLine("particles", error);
        m_active = false;
        m_burstDone = true;
        return;
    }
    m_config = *c;
    if (!m_config.texture.empty())
        m_texture = Engine::current().textures().intern(m_config.texture);
    // Reserves for at most 1000 even if the cap is 10000; the vector grows when more are alive.
    m_particles.reserve(size_t(std::min(m_config.maxParticles, 1000)));
}

ParticleSystem::ParticleSystem(const ParticleConfig& config) : m_config(config) {
    if (!m_config.texture.empty())
        m_texture = Engine::current().textures().intern(m_config.texture);
}

bool ParticleSystem::isFinished() const {
    return !m_active && m_burstDone && m_particles.empty();
}

// Adds one particle, or does nothing at the cap. The order of the var calls decides which random
// number feeds which property, so moving them changes what a given seed produces.
void ParticleSystem::emit() {
    if (int(m_particles.size()) >= m_config.maxParticles) return;
    Random& r = Engine::current().random();
    // With v 100, spread 20 and a fraction of 0.75 this gives 100 + 20 * 0.5 = 110.
    auto var = [&](double v, double spread) { return v + spread * (r.fraction() * 2 - 1); };
    // Particles start where the emitter is, in its parent's space, and then fly free of it.
    Vec2 origin = position();
    Particle p{};
    p.pos = {float(origin.x + var(0, m_config.sourceVarX)),
             float(origin.y + var(0, m_config.sourceVarY))};
    double a = var(m_config.angle, m_config.angleVar) * kPi / 180.0;
    double speed = var(m_config.speed, m_config.speedVar);
    p.vel = {float(std::cos(a) * speed), float(std::sin(a) * speed)};
    // The floor keeps life above zero when the variance exceeds the lifetime; visit divides by it.
    p.life = float(std::max(0.01, var(m_config.lifetime, m_config.lifetimeVar)));
    p.age = 0;
    p.size0 = float(std::max(0.0, var(m_config.startSize, m_config.startSizeVar)));
    // A negative endSize means no change of size: the particle keeps its own randomised start
    // size.
    p.size1 = m_config.endSize < 0
                  ? p.size0
                  : float(std::max(0.0, var(m_config.endSize, m_config.endSizeVar)));
    p.spin0 = float(var(m_config.startSpin, m_config.startSpinVar));
    p.spin1 = float(var(m_config.endSpin, m_config.endSpinVar));
    for (int i = 0; i < 4; ++i) {
        p.c0[i] =
            float(std::clamp(var(m_config.startColor[i], m_config.startColorVar[i]), 0.0, 1.0));
        p.c1[i] = float(std::clamp(var(m_config.endColor[i], m_config.endColorVar[i]), 0.0, 1.0));
    }
    m_particles.push_back(p);
}

// Spawning comes before ageing, so a new particle already moves and ages by the whole dt in the
// step that creates it.
void ParticleSystem::simulate(double dt) {
    if (m_active) {
        if (!m_burstDone) {
            // Taken once before the loop, because emit changes the particle count. With a burst of
            // 50, a cap of 30 and none alive, 30 appear and the other 20 are dropped for good.
            int room = m_config.maxParticles - int(m_particles.size());
            for (int i = 0; i < std::min(m_config.burstCount, room); ++i) emit();
            m_burstDone = true;
        }
        if (m_config.emissionRate > 0) {
            // Carries fractions between steps: at 10 per second and a dt of 0.05 it gains 0.5, so
            // a particle appears every second step.
            m_emitAccumulator += m_config.emissionRate * dt;
            // No more than the cap leaves room for: a huge rate must not loop for ever.
            double room = double(m_config.maxParticles) - double(m_particles.size());
            // The excess is thrown away, so a full system does not build up a backlog to release
            // later.
            if (m_emitAccumulator > room) m_emitAccumulator = std::max(room, 0.0);
            while (m_emitAccumulator >= 1.0) {
                emit();
                m_emitAccumulator -= 1.0;
            }
        }
        m_elapsed += dt;
        // A negative duration emits without end. A duration of zero still gets one step, enough
        // for the burst.
        if (m_config.duration >= 0 && m_elapsed >= m_config.duration) m_active = false;
    }
    float fdt = float(dt);
    for (auto& p : m_particles) {
        p.age += fdt;
        p.vel.x += float(m_config.gravityX) * fdt;
        p.vel.y += float(m_config.gravityY) * fdt;
        p.pos += p.vel * fdt;
    }
    // Dead particles go before the isFinished() test, so the step that ends the last one can also
    // remove the node. The removal stays last, with no member used after it.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.life; });
    if (m_autoRemove && isFinished()) removeFromParent();
}

void ParticleSystem::visit(DrawContext& ctx, const Affine& parentWorld) {
    if (!isVisible() || m_particles.empty()) return;
    // Particles live in the parent's space (see emit), so they are drawn with its transform.
    TextureId tex = m_texture ? m_texture : ctx.textures().intern("__particle_dot");
    Size ts = ctx.textures().size(tex);
    // Avoids dividing by zero when the scale is worked out below.
    if (ts.width <= 0 || ts.height <= 0) ts = {1, 1};
    for (const auto& p : m_particles) {
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        float size = p.size0 + (p.size1 - p.size0) * t;
        // Spin is in degrees, and the minus sign makes it turn the opposite way to the launch
        // angle in emit.
        float spin = (p.spin0 + (p.spin1 - p.spin0) * t) * float(-kPi / 180.0);
        float c[4];
        for (int i = 0; i < 4; ++i) c[i] = p.c0[i] + (p.c1[i] - p.c0[i]) * t;
        if (size <= 0 || c[3] <= 0) continue;
        // Scales the picture to a square of side size whatever its shape: 64 by 32 at size 16
        // gives sx 0.25 and sy 0.5.
        float sx = size / ts.width, sy = size / ts.height;
        float cs = std::cos(spin), sn = std::sin(spin);
        Affine local;
        local.a = cs * sx;
        local.b = sn * sx;
        local.c = -sn * sy;
        local.d = cs * sy;
        // Subtracts the turned and scaled half-extent, so the quad's centre rather than its corner
        // lands on p.pos.
        local.tx = p.pos.x - (local.a * ts.width + local.c * ts.height) * 0.5f;
        local.ty = p.pos.y - (local.b * ts.width + local.d * ts.height) * 0.5f;
        DrawQuad q;
        q.texture = tex;
        q.transform = parentWorld * local;
        q.width = ts.width;
        q.height = ts.height;
        q.color = {uint8_t(c[0] * 255), uint8_t(c[1] * 255), uint8_t(c[2] * 255),
                   uint8_t(std::lround(c[3] * 255 * (opacity() / 255.0f)))};
        q.blend = m_config.blend;
        ctx.quad(q);
    }
}

}  // namespace tp
