// Document windows.
#include "EWindow.h"

#include "EApplication.h"
#include "FilePaths.h"
#include "PlatformWindow.h"
#include "Utf8.h"

#include <cmath>
#include <cstdio>
#include <cstring>

EWindow::EWindow() {
    window.reset(CreatePhysicalWindow());
}

EWindow::~EWindow() = default;

SpecificWindow* EWindow::CreatePhysicalWindow() {
    auto* created = new SpecificWindow(this);
    EFRAME frame = theAppl ? theAppl->NextDocumentRect() : EFRAME{0, 0, 600, 400};
    created->SetFrame(frame);
    rememberedWidth = frame.width;
    rememberedHeight = frame.height;
    return created;
}

void EWindow::WhenRealized() {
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
    double perInch = SpecificWindow::PixelsPerInch();
    ResetFrame(window->FrameForContent(std::round(width * perInch), std::round(height * perInch)));
    contentSizeRequested = FALSE;
}

void EWindow::ResetFrame(EFRAME frame) {
    window->SetFrame(frame);
    pendingResize = TRUE;
}

EFRAME EWindow::Frame() const {
    return window ? window->Frame() : EFRAME{};
}

void EWindow::Activate() {
    if (!realized) WhenRealized();
    OnOSActivation();
    window->Focus();
}

void EWindow::GiveFocus() {
    window->Focus();
}
void EWindow::Reveal() {
    if (!realized) WhenRealized();
}
void EWindow::Show() {
    window->Show();
}
void EWindow::Hide() {
    window->Hide();
}
void EWindow::ShowModifiedState(LOGICAL modified) {
    window->SetModified(modified);
}

void EWindow::Zoom(LOGICAL zoom) {
    window->Zoom(zoom);
    pendingResize = TRUE;
}

void EWindow::Minimize() {
    window->Minimize();
}

LOGICAL EWindow::SizeIsDifferent(EFRAME frame) const {
    return frame.width != rememberedWidth || frame.height != rememberedHeight ? TRUE : FALSE;
}

void EWindow::SetTitle(const char* text, LOGICAL abbreviate) {
    if (!text) text = "";
    if (abbreviate) {
        char shortened[FilePathSize];
        text = FileAbbrevName(70, text, shortened);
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
    std::memcpy(out, title, sizeof title);
}

void EWindow::GetDisplayTitle(char* out) const {
    if (modifiers[0])
        std::snprintf(out, WindowTitleSize + WindowModifiersSize + 2, "%s{%s}", title, modifiers);
    else
        std::memcpy(out, title, sizeof title);
}

void EWindow::ResetDisplayTitle() {
    char shown[WindowTitleSize + WindowModifiersSize + 2];
    GetDisplayTitle(shown);
    window->SetDisplayTitle(shown);
}

void* EWindow::PlatformWindow() const {
    return window ? window->Handle() : nullptr;
}
