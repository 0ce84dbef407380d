/*
 * Carries out script commands by calling the director, the app and the platform directly, moving
 * the game forward in fixed steps. Only `wait`, `tap` and `drag` step the game; the others act at
 * once, between frames. A step runs posted work, advances the director and, with a window, draws
 * and presents. Once a stop signal has come, steps do nothing, so the current command still
 * returns and its caller has to check the signal.
 */
#include "script_runner.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/director.h"
#include "state_dump.h"
#include "stop_signal.h"

namespace tp::desktop {
namespace {

constexpr double kStep = 1.0 / 60;

class Runner {
  public:
    explicit Runner(ScriptSession& s) : m_s(s), m_director(s.engine.director()) {}

    void step() {
        // Checked here as well as in steps(), because a tap and a drag call step() directly.
        if (stopped()) return;
        // Posted work runs ahead of the director, so what it changes is in place for this same
        // frame.
        m_s.app.runPosted();
        m_director.step(kStep);
        if (m_s.afterStep) m_s.afterStep();
        if (!m_s.showFrames) return;
        // The script is the only input: whatever a person does in the window is dropped.
        SDL_PumpEvents();
        // The flush removes only what is already queued, so the pump has to come first to bring in
        // the window system's pending events.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        m_s.platform.draw();
        m_s.platform.present();
        ++m_framesShown;
        if (m_s.afterPresent) m_s.afterPresent();
    }
    void steps(double seconds) {
        // Rounds to whole frames: 5.5 s is 330 steps, 0.01 s is one, and 0.005 s is none.
        const long frames = std::lround(seconds / kStep);
        for (long i = 0; i < frames && !stopped(); ++i) step();
    }
    /// A stop signal came: no frame runs after it.
    bool stopped() const { return stopSignal() != 0; }

    bool run(const ScriptCommand& c, std::string* why) {
        const auto& n = c.numbers;
        // Reads the numbers at i and i + 1 unchecked. parseScript guarantees the count; a command
        // built in code must bring enough numbers itself.
        auto at = [&](size_t i) {
            return Vec2(static_cast<float>(n[i]), static_cast<float>(n[i + 1]));
        };
        switch (c.op) {
            case ScriptOp::Wait:
                steps(n[0]);
                return true;
            case ScriptOp::Tap:
                m_director.touchBegan(at(0));
                // One frame passes with the finger down; the release then arrives before the next
                // frame is stepped.
                step();
                m_director.touchEnded(at(0));
                return true;
            case ScriptOp::Down:
                m_director.touchBegan(at(0));
                return true;
            case ScriptOp::Move:
                m_director.touchMoved(at(0));
                return true;
            case ScriptOp::Up:
                m_director.touchEnded(at(0));
                return true;
            case ScriptOp::Drag: {
                const Vec2 a = at(0), b = at(2);
                m_director.touchBegan(a);
                // 0.5 s gives 30 frames. At least one is needed, since a drag of 0 s would
                // otherwise divide by zero below and never move the touch. On the last pass i
                // equals frames, so the final move lands on b before the touch ends there.
                const long frames = std::max(1L, std::lround(n[4] / kStep));
                for (long i = 1; i <= frames; ++i) {
                    step();
                    m_director.touchMoved(
                        a + (b - a) * (static_cast<float>(i) / static_cast<float>(frames)));
                }
                m_director.touchEnded(b);
                return true;
            }
            case ScriptOp::Back:
                m_director.backKeyReleased();
                return true;
            case ScriptOp::Background:
                m_s.app.toBackground();
                return true;
            case ScriptOp::Foreground:
                m_s.app.toForeground();
                return true;
            case ScriptOp::ScaleView:
                m_s.app.scaleView(static_cast<float>(n[0]));
                return true;
            case ScriptOp::Shot:
                if (m_s.platform.screenshot(c.path)) return true;
                *why = "cannot write the picture " + c.path;
                return false;
            case ScriptOp::Dump:
                return dump(c.path, why);
            case ScriptOp::Overdraw:
                overdraw();
                return true;
            case ScriptOp::Fps:
                fps();
                return true;
            case ScriptOp::Quit:
                return true;
        }
        return false;
    }

  private:
    const char* sceneName() const {
        Scene* s = m_director.runningScene();
        return s ? s->sceneName() : "(none)";
    }
    void overdraw() {
        const auto counted = m_s.platform.countOverdraw();
        std::fprintf(stderr,
                     "overdraw: %s %.2f screens blended (counted on the GPU%s), %u draw calls; "
                     "%s\n",
                     sceneName(), counted.screens(), counted.saturated ? ", saturated" : "",
                     m_s.platform.stats().drawCalls, asDrawnText(counted).c_str());
        // What a person would see next: the counting frame is not a picture.
        m_s.platform.draw();
    }
    void fps() {
        const auto now = std::chrono::steady_clock::now();
        // Real time, while the game advances 1/60 s a step: 300 frames shown in 2.5 s print as
        // 120.0. Without a window no frame is counted.
        const double seconds = std::chrono::duration<double>(now - m_fpsSince).count();
        const auto t = m_s.platform.renderer().takeRedrawTotals();
        std::fprintf(stderr,
                     "fps: %s %.1f (%ld frames shown in %.2f s; of %llu drawn, %llu only where "
                     "they changed, %.1f %% of the screen each, %llu whole into the kept frame, "
                     "%llu whole)\n",
                     sceneName(), seconds > 0 ? double(m_framesShown) / seconds : 0.0,
                     m_framesShown, seconds, static_cast<unsigned long long>(t.frames()),
                     static_cast<unsigned long long>(t.damaged),
                     t.screenPixels > 0 ? 100 * t.damagedPixels / t.screenPixels : 0.0,
                     static_cast<unsigned long long>(t.wholeKept),
                     static_cast<unsigned long long>(t.whole));
        m_fpsSince = now;
        m_framesShown = 0;
    }
    bool dump(const std::string& path, std::string* why) {
        const auto json =
            stateDump(m_director, m_s.engine.settings(), m_s.sound.take(), m_s.host.take());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << json.dump(1) << '\n';
        out.close();
        // Tested after the close, which writes out the buffer, so a failed open, write or final
        // flush all end up here as one error.
        if (out) return true;
        *why = "cannot write the dump " + path;
        return false;
    }

    ScriptSession& m_s;
    Director& m_director;
    long m_framesShown = 0;
    std::chrono::steady_clock::time_point m_fpsSince = std::chrono::steady_clock::now();
};

}  // namespace

std::string asDrawnText(const gles2::OverdrawCount& c) {
    if (!c.asDrawn) return "as drawn: not counted (the frame did not go through the kept frame)";
    char text[200];
    // The fallback of 1 avoids dividing by zero. With 786432 pixels on the screen, 24379 redrawn
    // ones print as 3.1 %.
    const double screen = c.screenPixels > 0 ? c.screenPixels : 1;
    if (c.drawnWhole)
        std::snprintf(text, sizeof text,
                      "as drawn: %.2f screens blended (drawn whole) and %.2f copied unblended",
                      c.drawnScreens(), c.copiedPixels / screen);
    else
        std::snprintf(text, sizeof text,
                      "as drawn: %.2f screens blended (under %u boxes, %.1f %% of the screen) and "
                      "%.2f copied unblended",
                      c.drawnScreens(), c.boxes, 100 * c.redrawnPixels / screen,
                      c.copiedPixels / screen);
    return c.drawnSaturated ? std::string(text) + " (saturated)" : std::string(text);
}

bool runScriptCommand(ScriptSession& session, const ScriptCommand& command, std::string* why) {
    // A new Runner for each call, so the frame count and start time behind `fps` do not carry
    // over. A command cut short by a stop signal can still return true, so callers check
    // stopSignal() themselves.
    Runner runner(session);
    return runner.run(command, why);
}

bool runScript(const std::vector<ScriptCommand>& commands, ScriptSession& session,
               const std::string& file, std::string* error) {
    Runner runner(session);
    for (const ScriptCommand& c : commands) {
        if (c.op == ScriptOp::Quit) return true;
        std::string why;
        const bool done = runner.run(c, &why);
        // Looked at before `done`, because a wait cut short by the signal still reports success.
        // One Runner serves the whole script, which lets `fps` measure across commands.
        if (runner.stopped()) {
            if (error)
                *error = file + ":" + std::to_string(c.line) + ": stopped by signal " +
                         std::to_string(stopSignal()) + " at game time " +
                         std::to_string(session.engine.director().time()) + " s";
            return false;
        }
        if (!done) {
            if (error) *error = file + ":" + std::to_string(c.line) + ": " + why + ": " + c.text;
            return false;
        }
    }
    return true;
}

}  // namespace tp::desktop
