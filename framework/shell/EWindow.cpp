// Document windows.
#include "shell/EWindow.h"

#include "shell/EApplication.h"
#include "shell/EToolBar.h"
#include "base/FilePaths.h"
#include "shell/PlatformHost.h"
#include "base/Utf8.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Keeps a document's window state and passes it on to a platform window when a host supplies one.
// Construction asks for the window and its first frame; a content size requested before
// realisation waits until WhenRealized sends it back through SetContentSize and ResetFrame. The
// title and the modifiers are stored here, and a change to either rebuilds the display title.
EWindow::EWindow() {
    CreatePhysicalWindow();
}

EWindow::~EWindow() = default;

// The remembered size is the frame asked for, not one read back from the platform, so
// SizeIsDifferent has a basis even without a window.
void EWindow::CreatePhysicalWindow() {
    if (WindowHost* host = TheWindowHost()) window = host->MakeWindow(this);
    EFRAME frame = theAppl ? theAppl->NextDocumentRect() : EFRAME{0, 0, 600, 400};
    if (window) window->SetFrame(frame);
    rememberedWidth = frame.width;
    rememberedHeight = frame.height;
}

void EWindow::WhenRealized() {
    // Set before the call below, which would otherwise only store the request again.
    realized = TRUE;
    if (contentSizeRequested) SetContentSize(requestedWidth, requestedHeight);
}

void EWindow::SetContentSize(double width, double height) {
    if (!realized) {
        requestedWidth = width;
        requestedHeight = height;
        contentSizeRequested = TRUE;
        return;
    }
    if (!window) return;
    double perInch = TheWindowHost()->PixelsPerInch();
    // Inches become whole pixels before the frame is derived: at 72 pixels per inch a width of
    // 8.51 gives 612.72, rounded to 613.
    ResetFrame(window->FrameForContent(std::round(width * perInch), std::round(height * perInch)));
    contentSizeRequested = FALSE;
}

void EWindow::ResetFrame(EFRAME frame) {
    if (window) window->SetFrame(frame);
    pendingResize = TRUE;
}

EFRAME EWindow::Frame() const {
    return window ? window->Frame() : EFRAME{};
}

// Realisation comes first, so a waiting content size is applied before OnOSActivation runs; focus
// is taken last.
void EWindow::Activate() {
    if (!realized) WhenRealized();
    OnOSActivation();
    if (window) window->Focus();
}

void EWindow::GiveFocus() {
    if (window) window->Focus();
}
void EWindow::Reveal() {
    if (!realized) WhenRealized();
}
void EWindow::Show() {
    if (window) window->Show();
}
void EWindow::Hide() {
    if (window) window->Hide();
}
void EWindow::ShowModifiedState(LOGICAL modified) {
    if (window) window->SetModified(modified);
}

void EWindow::Zoom(LOGICAL zoom) {
    if (window) window->Zoom(zoom);
    pendingResize = TRUE;
}

void EWindow::Minimize() {
    if (window) window->Minimize();
}

// Position is ignored: a window that was only moved does not count as different.
LOGICAL EWindow::SizeIsDifferent(EFRAME frame) const {
    return frame.width != rememberedWidth || frame.height != rememberedHeight ? TRUE : FALSE;
}

void EWindow::SetTitle(const char* text, LOGICAL abbreviate) {
    if (!text) text = "";
    if (abbreviate) {
        char shortened[FilePathSize];
        text = FileAbbrevName(70, text, shortened);
        // Copied inside this block because text may point into shortened, which ends with it.
        CopyBounded(title, sizeof title, text);
    } else {
        CopyBounded(title, sizeof title, text);
    }
    ResetDisplayTitle();
}

void EWindow::SetModifiers(const char* text) {
    CopyBounded(modifiers, sizeof modifiers, text ? text : "");
    ResetDisplayTitle();
}

void EWindow::GetTitle(char* out) const {
    // Copies the whole array, so out needs WindowTitleSize bytes even for a short title.
    std::memcpy(out, title, sizeof title);
}

void EWindow::GetDisplayTitle(char* out) const {
    // Title "Report" with modifiers "2" shows as "Report{2}"; without modifiers the braces are
    // left out.
    if (modifiers[0])
        std::snprintf(out, WindowTitleSize + WindowModifiersSize + 2, "%s{%s}", title, modifiers);
    else
        std::memcpy(out, title, sizeof title);
}

void EWindow::ResetDisplayTitle() {
    char shown[WindowTitleSize + WindowModifiersSize + 2];
    GetDisplayTitle(shown);
    if (window) window->SetDisplayTitle(shown);
}

void* EWindow::PlatformWindow() const {
    return window ? window->Handle() : nullptr;
}

std::unique_ptr<SpecificToolbar> EWindow::MakeToolbar(EToolBarStrip* strip) {
    return window ? window->MakeToolbar(strip) : nullptr;
}

void* EWindow::ContentView() const {
    return window ? window->ContentView() : nullptr;
}
