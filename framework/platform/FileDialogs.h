// The platform's open, save and folder panels (QFileDialog) behind the library's
// replaceable file-panel handlers.
#pragma once

// Installs the Qt panels as the file-panel handlers.
void InstallPlatformFileDialogs();
