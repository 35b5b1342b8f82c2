// The platform's stores for settings: an INI file under the user's config folder, and
// the desktop's credential store (through QtKeychain) for the mail password.
#pragma once

// Installs both as the stores of the settings engine.
void InstallPlatformPreferenceStores();
