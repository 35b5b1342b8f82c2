// The desktop's clipboard for the clipboard layer: the representations of one copy go
// into one QMimeData, handed to the clipboard when the copy ends.
#pragma once

class ClipboardHost;

ClipboardHost* PlatformClipboard();
