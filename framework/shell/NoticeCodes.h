// The notices that the framework sends to every open document.
#pragma once

// A format with a type was put on the clipboard.
inline constexpr long NoticeClipboard = 1026;
// After every command and activation: stale windows rebuild, the toolbar is redrawn.
inline constexpr long NoticeIdle = 1027;
