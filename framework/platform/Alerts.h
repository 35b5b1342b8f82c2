// The four modal message boxes of the platform and the functions that address the
// controls of a plain window by tag.
#pragma once

#include "base/BaseTypes.h"

class QWidget;

void PlatformShowAlert(const char* text);
LOGICAL PlatformOKCancelBox(const char* text);
LOGICAL PlatformYesNoBox(const char* text, LOGICAL yesIsDefault);
int PlatformYesNoCancelBox(const char* text);

// Installs the four boxes as the alert handlers.
void InstallPlatformAlerts();

// Window helpers: controls are found among the window's children by their "tag" property.
QWidget* GetControlHandle(QWidget* window, long tag);
void SetDItemText(QWidget* window, long tag, const char* text);
void SetDItemTitle(QWidget* window, long tag, const char* text);
void SetDItemRect(QWidget* window, long tag, int left, int top, int width, int height);
// The control's frame; all zero when there is no such control.
void GetDItemRect(QWidget* window, long tag, int* left, int* top, int* width, int* height);
void SetDItemHandle(QWidget* window, long tag, char** data);
void SetDItemWidth(QWidget* window, long tag, long width);
void DialogPlace(QWidget* window);
