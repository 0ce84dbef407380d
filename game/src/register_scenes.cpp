/*
 * Calls the registration function of each scene area whose TP_HAVE_ macro is defined at build
 * time. The same macro guards an area's include and its call, so an area that is left out needs
 * neither its header nor its function, and a new area needs both guarded blocks.
 */
#include "game/register_scenes.h"

// Each area declares its own registration function; only the areas built are called.
#ifdef TP_HAVE_FRONT
#include "scenes/front/register.h"
#endif
#ifdef TP_HAVE_LEVELS
#include "scenes/levels/register.h"
#endif
#ifdef TP_HAVE_MATCHING
#include "games/matching/register.h"
#endif
#ifdef TP_HAVE_CUTOUT
#include "games/cutout/register.h"
#endif
#ifdef TP_HAVE_JIGSAW
#include "games/jigsaw/register.h"
#endif
#ifdef TP_HAVE_ALPHABET
#include "games/alphabet/register.h"
#endif
#ifdef TP_HAVE_DIFFERENCES
#include "games/differences/register.h"
#endif

namespace tp {

// With none of the macros defined the body is empty and nothing gets registered.
void registerGameScenes() {
#ifdef TP_HAVE_FRONT
    registerFrontScenes();
#endif
#ifdef TP_HAVE_LEVELS
    registerLevelScenes();
#endif
#ifdef TP_HAVE_MATCHING
    registerMatchingScenes();
#endif
#ifdef TP_HAVE_CUTOUT
    registerCutoutScenes();
#endif
#ifdef TP_HAVE_JIGSAW
    registerJigsawScenes();
#endif
#ifdef TP_HAVE_ALPHABET
    registerAlphabetScenes();
#endif
#ifdef TP_HAVE_DIFFERENCES
    registerDifferencesScenes();
#endif
}

}  // namespace tp
