// Making a master or team file window around the start that gives it its file: the start
// may refuse or be cancelled while the file is read, and no window is ever left without
// a file.
#pragma once

#include "base/BaseTypes.h"

#include <functional>

// A new Window started by start; on success it is the current one (current) and chosen,
// otherwise it is gone, current is what it was, and a cancel goes on up.
template <class Window, class Current>
LOGICAL MakeRecordFileWindow(Current*& current, const std::function<LOGICAL(Window&)>& start) {
    Current* previous = current;
    auto* window = new Window;
    auto discard = [&] {
        window->DoGoAway();
        current = previous;
    };
    LOGICAL started = FALSE;
    try {
        started = start(*window);
    } catch (int) {
        discard();
        throw;
    }
    if (!started) {
        discard();
        return FALSE;
    }
    current = window;
    window->Select();
    return TRUE;
}
