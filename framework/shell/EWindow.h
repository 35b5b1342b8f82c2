// One platform window with its title, the virtual base of every document: built hidden
// with the document, placed by the document master, realised at its first activation and
// closed when the document is destroyed. Without a platform there is no window, and the
// document keeps its state all the same.
#pragma once

#include "base/EObject.h"
#include "shell/Geometry.h"

#include <memory>

class EPopupMenu;
class EToolBarStrip;
class SpecificToolbar;
class SpecificWindow;

inline constexpr size_t WindowTitleSize = 80;
inline constexpr size_t WindowModifiersSize = 4;

class EWindow : public virtual ELockedObject {
  public:
    EWindow();
    ~EWindow() override;

    // 0: the window gets a plain content view; a window that supplies its own answers 1.
    virtual long WindowCreateType() { return 0; }
    virtual void WhenRealized();
    virtual void OnOSActivation() {}
    virtual void OnOSDeactivation() {}

    void ResetFrame(EFRAME frame);
    // The content size in inches; asked before the window is realised, it is applied then.
    void SetContentSize(double width, double height);
    EFRAME Frame() const;
    void Activate();
    void Deactivate() { OnOSDeactivation(); }
    void GiveFocus();
    void Reveal();
    void Show();
    void Hide();
    void ShowModifiedState(LOGICAL modified);
    void Zoom(LOGICAL zoom);
    void Minimize();
    void Grow() {}
    // The platform view that holds the window's event zones; none without a window.
    void* ContentView() const;
    LOGICAL SizeIsDifferent(EFRAME frame) const;
    // Sets the title; with abbreviate it is first shortened as a path to 70 characters.
    void SetTitle(const char* title, LOGICAL abbreviate);
    void SetModifiers(const char* text);
    void GetTitle(char* title) const;        // WindowTitleSize bytes
    void GetDisplayTitle(char* title) const; // WindowTitleSize + WindowModifiersSize + 2 bytes
    void ResetDisplayTitle();
    // The platform half reports its close box and its activation by the user here.
    virtual void PlatformCloseRequested() {}
    virtual void PlatformActivated() {}
    // The user has finished resizing the window.
    virtual void PlatformResizeEnded() {}
    // The context menu for a click at a point of the window's content; the caller owns
    // it. None: the window offers no menu there.
    virtual EPopupMenu* PlatformContextMenu(EPOINT) { return nullptr; }

    LOGICAL IsRealized() const { return realized; }
    LOGICAL PendingResize() const { return pendingResize; }
    void SetPendingResize(LOGICAL pending) { pendingResize = pending; }
    void* PlatformWindow() const;
    // A platform toolbar for the strip on this window; none without a platform window.
    std::unique_ptr<SpecificToolbar> MakeToolbar(EToolBarStrip* strip);

  protected:
    double rememberedWidth = 0;
    double rememberedHeight = 0;
    LOGICAL toolbarFlag = FALSE;
    double requestedWidth = 0;
    double requestedHeight = 0;
    LOGICAL contentSizeRequested = FALSE;
    char title[WindowTitleSize] = {};
    char modifiers[WindowModifiersSize] = {};

  private:
    void CreatePhysicalWindow();

    std::unique_ptr<SpecificWindow> window;
    LOGICAL realized = FALSE;
    LOGICAL pendingResize = FALSE;
};
