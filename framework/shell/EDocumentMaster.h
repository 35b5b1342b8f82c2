// The registry of open documents: creation order and activation order (headed by the
// active document), notices to every document, closing children first, the recent
// files and folders, and the placement of new windows.
#pragma once

#include "base/BaseTypes.h"
#include "base/EMemoryHandle.h"
#include "base/FilePaths.h"
#include "shell/Geometry.h"

class EDocument;

inline constexpr long MRUMaximum = 12;
inline constexpr long CascadeOffset = 22;

// One recent file or folder: its path and format kind (0 for a folder).
struct MRUINFO {
    char path[FilePathSize];
    long kind;
};

class EDocumentMaster {
  public:
    EDocumentMaster();
    virtual ~EDocumentMaster();
    EDocumentMaster(const EDocumentMaster&) = delete;
    EDocumentMaster& operator=(const EDocumentMaster&) = delete;

    virtual LOGICAL NaturalDocSize(ERECT&) { return FALSE; }
    virtual void EndSpecialMessages() {}
    virtual LOGICAL MRUOpen(const char*, long) { return FALSE; }
    virtual void AdjustDocMenus(LOGICAL) {}
    // A document has left the registry: globals that name it are cleared here.
    virtual void DocumentRemoved(EDocument*) {}

    void AddDoc(EDocument* document);
    void RemoveDoc(EDocument* document);
    void SetActiveDoc(EDocument* document);
    void QueueActivate(EDocument* document);
    void QueueDeactivate(EDocument* document);
    EDocument* GetActiveDoc() const { return active; }
    EDocument* FirstDoc() const { return first; }
    long ActiveDocCount() const;
    LOGICAL IsRegistered(const EDocument* document) const;
    EDocument* DocumentFromWindow(const void* platformWindow) const;
    // The document whose window lies under the mouse, front-most first, with the mouse
    // in its window's coordinates; none when no document window is under it.
    EDocument* DocumentUnderMouse(EPOINT* point) const;
    void SelectNextDoc();
    void SelectDoc(long index);
    LOGICAL CloseAllBut(EDocument*) { return TRUE; }
    void MouseEnterDoc(EDocument* document) { underMouse = document; }
    void MouseLeaveDoc(EDocument* document) {
        if (underMouse == document) underMouse = nullptr;
    }

    // Delivers a notice to every document in creation order; a document may close
    // itself, or others, while it handles it.
    virtual void SendSpecialMessage(long code, void* data);
    // Closes every document below parent (none: the top-level ones), each one's own
    // descendants first; with skipKept, kept-open documents stay with theirs. FALSE when
    // one refuses; nothing more is closed then.
    virtual LOGICAL CloseDescendants(EDocument* parent, LOGICAL skipKept);
    // Takes every document under parent away, children first, without asking: for a
    // parent that is going, whose windows must not outlive it.
    void RemoveDescendants(EDocument* parent);

    LOGICAL AnyDocuments() const { return first ? TRUE : FALSE; }
    LOGICAL DocumentListChanged() const { return listChanged; }
    void SetDocumentListChanged(LOGICAL changed) { listChanged = changed; }

    // Recent files and folders, most recent first, at most 12 each. A path that does
    // not fit an entry is not kept: a cut path would name another file.
    LOGICAL MRURegister(const char* path, long kind);
    LOGICAL MRUInsert(const char* path, long kind, long index);
    LOGICAL MRURetrieve(long index, MRUINFO* entry) const;
    LOGICAL MRUSelect(long index);
    void MRUMenuAdjust();
    LOGICAL MRUInsertDirectory(const char* path, long index);
    // The folder of a file put at the front of the recent folders, as a folder chosen
    // is; FALSE when the path names no folder.
    LOGICAL MRURegisterFolderOf(const char* file);
    LOGICAL MRURetrieveDirectory(long index, MRUINFO* entry) const;
    void MRUDirectorySelect(long index);
    void GetDirectory();
    void SetDirectory(const char* path);
    long MRUCount() const { return recentFiles->Count(); }
    long MRUDirectoryCount() const { return recentFolders->Count(); }

    // Placement of new windows: a cascade of six positions 22 units apart.
    EFRAME FrameZone() const;
    EFRAME StdDocumentZone() const;
    EFRAME StdDocumentSize() const;
    EFRAME NextDocumentRect();
    // The size the user last gave a window by resizing it: later new windows take it in
    // place of the application's natural size, and it lasts with the environment.
    void SetUserSize(EDocument* document);
    void SetUserSize(double width, double height);
    LOGICAL UserSize(double* width, double* height) const;

    // Arranging every open window: tiled in columns or rows, or cascaded from the least
    // recently active to the active one, which ends on top.
    void Tile(LOGICAL columns);
    void Cascade();
    void PlaceTile(EDocument* document, double row, double column, int rows, int columns);
    void MinimizeAll();
    // Lists the open documents in the window menu, in creation order, the active one
    // checked; item i carries the code 20001 + i.
    void AddDocsToMenu();

  private:
    static EDocument* NextActive(EDocument* document);
    static LOGICAL Register(EMemoryHandle* list, const char* path, long kind);
    static LOGICAL Insert(EMemoryHandle* list, const char* path, long kind, long index);

    EDocument* active = nullptr;
    EDocument* first = nullptr;
    EDocument* underMouse = nullptr;
    LOGICAL listChanged = TRUE;
    long newWindows = 0;
    EFRAME userFrame;
    LOGICAL userSize = FALSE;
    EMemoryHandle* recentFiles;
    EMemoryHandle* recentFolders;
};
