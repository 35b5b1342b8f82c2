// Scroll bars that read the right way round under Qt's own Fusion style, the style a Qt
// program gets where no desktop style is installed.
#pragma once

// Where the application's style is Fusion, which draws a scroll bar's slider lighter than
// its groove (a short slider then reads as the groove, at the other end), installs Fusion
// with a slider darker than its groove, as desktops draw it. Any other style is left as
// it is. The application owns the style and deletes it with itself.
void InstallScrollBarStyle();
