#include "app/game_app.h"
#include "app/scene_registry.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "kit/kit.h"

namespace kit {

void goToMainMenu(double fade) {
    tp::Engine::current().director().replaceScene(tp::makeMainMenu(), fade);
}

void goToLevelBoard(double fade) {
    tp::Engine::current().director().replaceScene(tp::SceneRegistry::create(kLevelBoardScene),
                                                  fade);
}

void askForExitDialog() {
    if (auto* app = tp::GameApp::current()) app->ExitPopUp();
}

void setMusicVolume(float volume) {
    tp::Engine::current().sound().setMusicVolume(volume);
}

}  // namespace kit
