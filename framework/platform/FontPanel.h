// Fonts by code on the platform: conversion between font codes and QFonts, and the
// font panel with its "Change" and "Revert" buttons, also run as the printer font's dialog.
#pragma once

#include <string>

class FontPanelHost;
class QFont;
class QWidget;

// The code of a font: its whole point size, bold, italic and its family as named (not
// the substitute the desktop draws it with, or "Helvetica" would come back as another
// family).
long NSFontToInt(const QFont& font);
QFont NSFontFromInt(long code);

// A font by name as the printer font is named (Fonts.h: the family, and the style of a
// bold or slanted font), and the name of a font.
QFont NamedFont(const char* name);
std::string FontNameOf(const QFont& font);

FontPanelHost* PlatformFontPanel();
// The panel's window while it is shown; none otherwise.
QWidget* FontPanelWindow();
// Takes the panel's window down with the platform.
void RemoveFontPanel();
