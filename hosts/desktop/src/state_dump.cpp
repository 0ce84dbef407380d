/*
 * Builds the JSON for a dump from the director, the stored settings and the sound calls and host
 * requests the caller passes in. Nothing is remembered between dumps here: the caller decides
 * which calls belong to this one.
 */
#include "state_dump.h"

#include <filesystem>

#include "app/globals.h"
#include "engine/headless.h"

namespace tp::desktop {

nlohmann::json globalsJson() {
    nlohmann::json out = nlohmann::json::object();
    // Each value is a variant of pointers; the visitor reads through whichever type it holds, so
    // the JSON keeps that type.
    for (const GameValue& v : gameValues()) std::visit([&](auto* p) { out[v.name] = *p; }, v.value);
    return out;
}

nlohmann::json settingsJson(const ISettings& settings) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& e : settings.entries()) {
        // Settings hold booleans as numbers, so the flag decides whether 1 comes out as true or 1.
        if (e.isBool)
            out[e.key] = e.value != 0;
        else
            out[e.key] = e.value;
    }
    return out;
}

nlohmann::json audioJson(const std::vector<RecordingSoundPlayer::Call>& calls) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& c : calls) {
        nlohmann::json j{{"op", c.op}};
        if (c.op == "play" || c.op == "music_play") {
            // Drops the folder: "sounds/pop.wav" becomes "pop.wav".
            j["file"] = std::filesystem::path(c.file).filename().string();
            j["loop"] = c.loop;
        }
        // Fields appear only where they mean something; a "music_pause" entry has just its op.
        if (c.op == "play" || c.op == "stop") j["id"] = c.id;
        if (c.op == "music_volume") j["value"] = c.value;
        out.push_back(std::move(j));
    }
    return out;
}

nlohmann::json stateDump(const Director& director, const ISettings& settings,
                         const std::vector<RecordingSoundPlayer::Call>& audio,
                         const std::vector<std::string>& host) {
    nlohmann::json out;
    Scene* running = director.runningScene();
    out["time"] = director.time();
    out["scene"] = running ? running->sceneName() : nullptr;
    nlohmann::json stack = nlohmann::json::array();
    for (Scene* s : director.sceneStack()) stack.push_back(s->sceneName());
    out["stack"] = std::move(stack);
    // A scene fading in takes no touches or keys yet.
    out["transition"] = director.inTransition();
    out["globals"] = globalsJson();
    out["settings"] = settingsJson(settings);
    // With no running scene this is an empty array, so readers can loop over it regardless.
    out["nodes"] = running ? dumpNodes(*running) : nlohmann::json::array();
    out["audio"] = audioJson(audio);
    out["host"] = host;
    return out;
}

}  // namespace tp::desktop
