/*
 * Scales nodes and makes short pulses, mostly around a rest scale of SCALE_X by 1.
 */
#include "app/globals.h"
#include "kit/kit.h"

namespace kit {

void xScaled(tp::Node* node) {
    if (node) node->setScale(SCALE_X, 1);
}

tp::act::Ptr xScaleTo(double seconds, float d) {
    return tp::act::scaleTo(seconds, SCALE_X + d, 1 + d);
}

void Scale_ACT(tp::Node* node) {
    if (!node) return;
    // Dips to SCALE_X - 0.2 by 0.8 and returns to rest.
    node->runAction(tp::act::sequence(xScaleTo(0.2, -0.2f), xScaleTo(0.2, 0)));
}

void Push_Action(tp::Node* node) {
    if (!node) return;
    // Ends at 1 on both axes, whatever SCALE_X is.
    node->runAction(tp::act::sequence(tp::act::scaleTo(0.2, 0.9f), tp::act::scaleTo(0.2, 1.0f)));
}

}  // namespace kit
