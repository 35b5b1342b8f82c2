// Keeping a top-level window, frame included, within the free area of its screen, so
// that its edges and buttons can be reached on a small screen.
#pragma once

class QWidget;

// Makes a window larger than the area smaller (never below its least size), then moves
// it inside the area.
void KeepOnScreen(QWidget* window);
