// Interface files: Qt Designer files under resources/ui, named by their layout string
// ("ZelvoMenu", "WorkingDialog"), loaded at run time by the program's one loader.
#pragma once

class QWidget;

// The top widget of the interface file for layout, or none when there is no such file
// or it does not load; the caller owns it.
QWidget* LoadInterface(const char* layout, QWidget* parent = nullptr);
