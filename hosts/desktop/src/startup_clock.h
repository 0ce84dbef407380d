// Where start-up time goes: the desktop program marks each stage from the entry of main to the
// first frame shown, and with TP_STARTUP_LOG=1 prints them once that frame is presented.
//
//     TP_STARTUP_LOG=1 build/bin/tinypuzzles --window 1024x768 --script one_frame.txt
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace tp::desktop {

class StartupClock {
  public:
    StartupClock() : m_start(Clock::now()) {
        const char* on = std::getenv("TP_STARTUP_LOG");
        m_enabled = on && std::string(on) == "1";
    }
    /// The stage just finished.
    void mark(const char* stage) {
        if (m_enabled && !m_done) m_marks.emplace_back(stage, Clock::now());
    }
    /// The first frame is on the screen: prints every stage once, then keeps quiet.
    void firstFramePresented() {
        if (!m_enabled || m_done) return;
        mark("first frame drawn and presented");
        m_done = true;
        auto ms = [&](Clock::time_point t) {
            return std::chrono::duration<double, std::milli>(t - m_start).count();
        };
        double before = 0;
        for (const auto& [stage, t] : m_marks) {
            std::fprintf(stderr, "startup: %7.1f ms  +%6.1f  %s\n", ms(t), ms(t) - before, stage);
            before = ms(t);
        }
    }

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_start;
    std::vector<std::pair<const char*, Clock::time_point>> m_marks;
    bool m_enabled = false;
    bool m_done = false;
};

}  // namespace tp::desktop
