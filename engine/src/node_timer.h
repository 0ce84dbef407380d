// A node's timer, as the director runs it.
#pragma once

#include <functional>
#include <string>

#include "engine/node.h"

namespace tp {

struct Node::Timer {
    TimerId id = 0;
    std::string key;
    std::function<void()> fn;
    std::function<void(double)> update;
    double remaining = 0;
    double interval = 0;
    int repeatsLeft = 0;  // -1 forever, 0 = one-shot after this firing
    uint64_t seq = 0;
    bool cancelled = false;
};

}  // namespace tp
