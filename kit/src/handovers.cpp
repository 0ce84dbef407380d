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
    // A game pushed over a board's picker comes home to a new board: the old one goes too.
    tp::Engine::current().director().replaceAllScenes(tp::SceneRegistry::create(kLevelBoardScene),
                                                      fade);
}

void askForExitDialog() {
    if (auto* app = tp::GameApp::current()) app->ExitPopUp();
}

void setMusicVolume(float volume) {
    tp::Engine::current().sound().setMusicVolume(volume);
}

}  // namespace kit
