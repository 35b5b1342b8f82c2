// The editing component's view of text documents: QScintilla's base widget, addressed by
// the component's numbered messages, with requests from other threads performed on the
// main thread.
#pragma once

class TextEditorHost;

// The host that makes the views; InstallPlatform installs it.
TextEditorHost* PlatformTextEditorHost();
