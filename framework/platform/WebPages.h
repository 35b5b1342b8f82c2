// The platform's half of web access: requests with Qt's network access, and the desktop
// browser for opening an address.
#pragma once

// Installs both as the page reader's connector and browser.
void InstallPlatformWebPages();
