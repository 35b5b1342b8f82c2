// The progress dialog of the platform: the interface file "WorkingDialog" (tags 1 Cancel,
// 2 title, 3 message line, 4 bar, 5 time remaining) as a floating tool window.
#pragma once

class ProgressView;

// The one view of the application's progress.
ProgressView* PlatformProgressView();
