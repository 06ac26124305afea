#pragma once

#include "platform/engine.h"

namespace game {

/// Runs one step of building a level or a scenery. What is wrong with one element is logged, and costs no other.
template <class Step>
void TryForElement(std::string_view elementPath, Step step) {
    try {
        step();
    } catch (const Fault& fault) {
        Log::Error("Cannot load the element {}: {}", elementPath, fault.what());
    }
}

}  // namespace game
