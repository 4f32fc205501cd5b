#pragma once
// The level lists of the two racing modes.
#include "platform/engine/engine.h"
#include "platform/engine/run_value.h"

namespace sl {

class levelselection_Zell : public Component {
public:
    // Written into the mode's selected-level key each time a list opens; lives for the app run.
    static RunValue<int> selectedLevel;
};

}  // namespace sl
