// The platform's half of web access: requests with Qt's network access, the rule of the
// redirects they follow, and the desktop browser for opening an address.
#pragma once

#include <string>

// Installs both as the page reader's connector and browser.
void InstallPlatformWebPages();
// Whether a redirect from a page of the first scheme may be followed to a place of the
// second (schemes in lower case, as addresses keep them): only to the web, and never from
// https to http, so that a page cannot lead the program to a file of the computer's or
// to a place that is less safe.
bool MayFollowRedirect(const std::string& fromScheme, const std::string& toScheme);
