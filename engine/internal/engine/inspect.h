// What the state dump reads of a node: its picture, text and touch state. For the engine's own
// dump and for tests (target tp_engine_internals); scenes have no access to it.
//
//     EXPECT_EQ(tp::inspect::pictureName(*node), "Cloud_1.png");
#pragma once

#include <string>

#include "engine/node.h"

namespace tp {

struct NodeInspector {
    static std::string pictureName(const Node& n) { return n.pictureName(); }
    static std::string textValue(const Node& n) { return n.textValue(); }
    static int touchState(const Node& n) { return n.touchState(); }
};

namespace inspect {
/// The picture file the node shows (a button: its normal picture; a particle system: its list
/// file; a clipping node: its stencil's), or "".
inline std::string pictureName(const Node& n) {
    return NodeInspector::pictureName(n);
}
/// The text a label shows, or "".
inline std::string textValue(const Node& n) {
    return NodeInspector::textValue(n);
}
/// 1 a widget taking touches, 0 one switched off, -1 not a widget.
inline int touchState(const Node& n) {
    return NodeInspector::touchState(n);
}
}  // namespace inspect

}  // namespace tp
