// Where start-up time goes: the desktop program marks each stage from the entry of main to the
// first frame shown, and with TP_STARTUP_LOG=1 prints them once that frame is presented.
//
//     TP_STARTUP_LOG=1 build/bin/tinypuzzles --window 1024x768 --script one_frame.txt
//
// TP_STARTUP_EXEC, the wall-clock time in seconds (bash's $EPOCHREALTIME) taken just before the
// program was started, moves the origin back to that moment, so that the time before main (the
// exec, the dynamic loader, the libraries' constructors) is counted as a stage of its own.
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
    StartupClock() : m_start(Clock::now()), m_main(m_start) {
        const char* on = std::getenv("TP_STARTUP_LOG");
        m_enabled = on && std::string(on) == "1";
        const char* exec = std::getenv("TP_STARTUP_EXEC");
        if (!m_enabled || !exec || !*exec) return;
        char* end = nullptr;
        const double execSeconds = std::strtod(exec, &end);
        const double nowSeconds =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        if (*end != '\0' || execSeconds <= 0 || execSeconds > nowSeconds) return;
        m_start -= std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(nowSeconds - execSeconds));
        m_marks.emplace_back("before main (exec, dynamic loader, constructors)", m_main);
    }
    /// The stage just finished.
    void mark(const char* stage) {
        if (m_enabled && !m_done) m_marks.emplace_back(stage, Clock::now());
    }
    /// The first frame is on the screen: prints every stage once, then keeps quiet.
    void firstFramePresented() {
        if (!m_enabled || m_done) return;
        mark("first frame presented (the swap)");
        m_done = true;
        auto ms = [&](Clock::time_point t) {
            return std::chrono::duration<double, std::milli>(t - m_start).count();
        };
        // The monotonic clock's reading at main, to line the stages up with a profiler's
        // samples (perf record -k CLOCK_MONOTONIC).
        std::fprintf(stderr, "startup: main entered at %.6f s of the monotonic clock\n",
                     std::chrono::duration<double>(m_main.time_since_epoch()).count());
        double before = 0;
        for (const auto& [stage, t] : m_marks) {
            std::fprintf(stderr, "startup: %7.1f ms  +%6.1f  %s\n", ms(t), ms(t) - before, stage);
            before = ms(t);
        }
    }

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_start;
    Clock::time_point m_main;
    std::vector<std::pair<const char*, Clock::time_point>> m_marks;
    bool m_enabled = false;
    bool m_done = false;
};

}  // namespace tp::desktop
