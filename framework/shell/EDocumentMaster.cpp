// The document registry.
#include "shell/EDocumentMaster.h"

#include "shell/CommandCodes.h"
#include "shell/EApplication.h"
#include "shell/EDocument.h"
#include "base/FilePanels.h"
#include "base/FilePaths.h"
#include "base/Files.h"
#include "shell/PlatformHost.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

// Threads two singly linked lists through the documents themselves: nextCreated, starting at
// first, and nextActive, starting at active. Making a document active moves it to the head of the
// second list, after the previous head was told to deactivate. Because a document's destructor
// calls RemoveDoc, loops that may destroy documents work from a copy of the list or start their
// scan again. The recent files and folders are two arrays of MRUINFO that share the Register and
// Insert helpers. Window placement starts from the host's work zone and gives way to userFrame
// once userSize is set.
EDocumentMaster::EDocumentMaster() {
    recentFiles = new ELockedHandle(sizeof(MRUINFO));
    recentFolders = new ELockedHandle(sizeof(MRUINFO));
    recentFiles->Reallocate(MRUMaximum);
    recentFolders->Reallocate(MRUMaximum);
}

EDocumentMaster::~EDocumentMaster() {
    delete recentFiles;
    delete recentFolders;
}

void EDocumentMaster::AddDoc(EDocument* document) {
    document->nextCreated = nullptr;
    document->nextActive = nullptr;
    if (!first) {
        first = document;
        AdjustDocMenus(TRUE);
    } else {
        EDocument* last = first;
        while (last->nextCreated)
            last = last->nextCreated;
        last->nextCreated = document;
        // With no active document the new one stays out of the activation list; SetActiveDoc links
        // it in at the head later.
        if (active) {
            EDocument* lastActive = active;
            while (lastActive->nextActive)
                lastActive = lastActive->nextActive;
            lastActive->nextActive = document;
        }
    }
    listChanged = TRUE;
}

void EDocumentMaster::RemoveDoc(EDocument* document) {
    // The walk holds the address of the link, so removing the first document needs no special
    // case.
    for (EDocument** link = &first; *link; link = &(*link)->nextCreated) {
        if (*link != document) continue;
        *link = document->nextCreated;
        break;
    }
    if (underMouse == document) underMouse = nullptr;
    if (active == document) {
        active = document->nextActive;
        document->nextActive = nullptr;
        // The next most recently active document is already the head here, so SetActiveDoc would
        // return without doing anything; it is activated directly instead.
        if (active) QueueActivate(active);
    } else {
        for (EDocument** link = &active; *link; link = &(*link)->nextActive) {
            if (*link != document) continue;
            *link = document->nextActive;
            break;
        }
    }
    if (!first) AdjustDocMenus(FALSE);
    listChanged = TRUE;
    // When the call comes from the destructor of EDocument, the derived part of the document is
    // already gone, so an override should only compare the pointer.
    DocumentRemoved(document);
}

void EDocumentMaster::SetActiveDoc(EDocument* document) {
    // DoActivate calls back into this method; this test is what ends that recursion.
    if (document && document == active) return;
    EDocument* previous = active;
    if (previous) QueueDeactivate(previous);
    if (!document) return;
    // The document is unlinked before it is put at the head, or the list would form a loop.
    // Activating C in A, B, C gives C, A, B.
    for (EDocument** link = &active; *link; link = &(*link)->nextActive) {
        if (*link != document) continue;
        *link = document->nextActive;
        break;
    }
    document->nextActive = active;
    // The new head must be set before the activation, so that the nested call from DoActivate
    // finds the document active already.
    active = document;
    QueueActivate(document);
}

void EDocumentMaster::QueueActivate(EDocument* document) {
    // The activation runs within this call; nothing is left pending when it returns.
    document->DoActivate();
}
void EDocumentMaster::QueueDeactivate(EDocument* document) {
    document->DoDeactivate();
}

long EDocumentMaster::ActiveDocCount() const {
    long n = 0;
    // Counts the creation list, so documents that are not active are included.
    for (EDocument* d = first; d; d = d->nextCreated)
        ++n;
    return n;
}

LOGICAL EDocumentMaster::IsRegistered(const EDocument* document) const {
    // Only addresses are compared, so the pointer may belong to a document that has already been
    // deleted. SendSpecialMessage and CloseDescendants depend on this.
    for (EDocument* d = first; d; d = d->nextCreated)
        if (d == document) return TRUE;
    return FALSE;
}

EDocument* EDocumentMaster::DocumentFromWindow(const void* platformWindow) const {
    for (EDocument* d = first; d; d = d->nextCreated)
        if (d->PlatformWindow() == platformWindow) return d;
    return nullptr;
}

EDocument* EDocumentMaster::DocumentUnderMouse(EPOINT* point) const {
    WindowHost* host = TheWindowHost();
    void* window = host ? host->WindowUnderMouse(point) : nullptr;
    return window ? DocumentFromWindow(window) : nullptr;
}

void EDocumentMaster::SelectNextDoc() {
    if (!first) return;
    // Goes by creation order, not activation order, and wraps from the last document to the first.
    EDocument* next = active && active->nextCreated ? active->nextCreated : first;
    next->Select();
}

void EDocumentMaster::SelectDoc(long index) {
    EDocument* d = first;
    // The index counts from 0 in creation order: 2 skips two documents and selects the third. An
    // index past the end leaves d null and selects nothing.
    while (d && index-- > 0)
        d = d->nextCreated;
    if (d && index < 0) d->Select();
}

void EDocumentMaster::SendSpecialMessage(long code, void* data) {
    // The handlers may change the list, so the walk uses a copy and checks that each document is
    // still registered before calling it. Documents created during the notice do not receive it.
    std::vector<EDocument*> documents;
    for (EDocument* d = first; d; d = d->nextCreated)
        documents.push_back(d);
    for (EDocument* d : documents)
        if (IsRegistered(d)) d->DoSpecialFunction(code, data);
    EndSpecialMessages();
}

void EDocumentMaster::RemoveDescendants(EDocument* parent) {
    // The walk starts again after each removal: the list changed.
    for (EDocument* d = first; d;) {
        if (d->parent != parent) {
            d = d->nextCreated;
            continue;
        }
        RemoveDescendants(d);
        // DoGoAway must take the document out of the registry, as deleting it does; otherwise the
        // restarted walk would find the same document without end.
        d->DoGoAway();
        d = first;
    }
}

LOGICAL EDocumentMaster::CloseDescendants(EDocument* parent, LOGICAL skipKept) {
    // Holds the children that agreed to close but are still registered. Without it the scan from
    // first would pick the same child again and never finish.
    std::vector<EDocument*> left;
    for (;;) {
        EDocument* child = nullptr;
        for (EDocument* d = first; d; d = d->nextCreated) {
            if (d->parent != parent || (skipKept && d->keepOpen)) continue;
            bool passed = false;
            for (EDocument* l : left)
                passed = passed || l == d;
            if (passed) continue;
            child = d;
            break;
        }
        if (!child) break;
        // One refusal ends the whole close at every level, but siblings that were closed before it
        // stay closed.
        if (!CloseDescendants(child, skipKept)) return FALSE;
        // A document that accepted its close but is still here is not asked again.
        if (IsRegistered(child)) left.push_back(child);
    }
    if (!parent) return TRUE;
    // By now the children have been dealt with. The parent is made active before it is asked, and
    // it may be deleted when IsCloseOK returns TRUE.
    parent->Select();
    return parent->IsCloseOK();
}

LOGICAL EDocumentMaster::Register(EMemoryHandle* list, const char* path, long kind) {
    if (!path || std::strlen(path) >= FilePathSize) return FALSE;
    auto* entries = static_cast<MRUINFO*>(list->Data());
    long n = list->Count();
    long found = -1;
    // Paths that differ only in the case of ASCII letters count as the same entry, which then
    // takes the spelling of the latest call.
    for (long i = 0; i < n && found < 0; ++i)
        if (strcasecmp(entries[i].path, path) == 0) found = i;
    if (found < 0) {
        // A full list does not grow: found becomes the last index and the oldest entry is
        // overwritten. With 12 entries and a new path, found is 11, entries 0 to 10 move to 1 to
        // 11, and the former entry 11 is lost.
        if (n < MRUMaximum) list->Adjust(++n);
        // Adjust may move the storage, so the pointer is fetched again.
        entries = static_cast<MRUINFO*>(list->Data());
        found = n - 1;
    }
    // The path is read only after this move, so it must not point into the list itself;
    // MRUDirectorySelect passes on a copy for that reason.
    std::memmove(&entries[1], &entries[0], sizeof(MRUINFO) * static_cast<size_t>(found));
    std::memset(&entries[0], 0, sizeof(MRUINFO));
    std::memcpy(entries[0].path, path, std::strlen(path) + 1);
    entries[0].kind = kind;
    return TRUE;
}

LOGICAL EDocumentMaster::Insert(EMemoryHandle* list, const char* path, long kind, long index) {
    if (!path || index < 0 || index >= MRUMaximum || std::strlen(path) >= FilePathSize) return FALSE;
    // Slots between the old end and index become empty entries. With 2 entries and index 5 the
    // list grows to 6 and entries 2 to 5 are zeroed. An existing entry at index is replaced, not
    // shifted.
    if (index >= list->Count()) {
        long old = list->Count();
        list->Adjust(index + 1);
        std::memset(list->Address(old), 0, sizeof(MRUINFO) * static_cast<size_t>(index + 1 - old));
    }
    auto* entry = static_cast<MRUINFO*>(list->Address(index));
    std::memset(entry, 0, sizeof(MRUINFO));
    std::memcpy(entry->path, path, std::strlen(path) + 1);
    entry->kind = kind;
    return TRUE;
}

LOGICAL EDocumentMaster::MRURegister(const char* path, long kind) {
    if (!Register(recentFiles, path, kind)) return FALSE;
    // MRUInsert does not refresh the menu, so a caller that fills the list by index has to call
    // MRUMenuAdjust afterwards.
    MRUMenuAdjust();
    return TRUE;
}

LOGICAL EDocumentMaster::MRUInsert(const char* path, long kind, long index) {
    return Insert(recentFiles, path, kind, index);
}

LOGICAL EDocumentMaster::MRURetrieve(long index, MRUINFO* entry) const {
    if (index < 0 || index >= recentFiles->Count()) return FALSE;
    std::memcpy(entry, recentFiles->Address(index), sizeof(MRUINFO));
    return TRUE;
}

LOGICAL EDocumentMaster::MRUSelect(long index) {
    // The entry is copied out first, since an MRUOpen that registers the file would reorder the
    // list under a direct pointer.
    MRUINFO entry;
    if (!MRURetrieve(index, &entry)) return FALSE;
    return MRUOpen(entry.path, entry.kind);
}

void EDocumentMaster::MRUMenuAdjust() {
    std::vector<const char*> titles;
    for (long i = 0; i < recentFiles->Count(); ++i)
        titles.push_back(static_cast<MRUINFO*>(recentFiles->Address(i))->path);
    TheApplicationHost().SetRecentFilesMenu(titles.data(), static_cast<long>(titles.size()),
                                            CmdFirstRecentFile);
}

LOGICAL EDocumentMaster::MRUInsertDirectory(const char* path, long index) {
    if (!path || std::strlen(path) >= FilePathSize) return FALSE;
    char folder[FilePathSize];
    std::memcpy(folder, path, std::strlen(path) + 1);
    FilePathStripSuffix(folder);
    // A negative index puts the folder at the front and drops its older duplicate; otherwise the
    // given slot is overwritten.
    if (index < 0) return Register(recentFolders, folder, 0);
    return Insert(recentFolders, folder, 0, index);
}

LOGICAL EDocumentMaster::MRURegisterFolderOf(const char* file) {
    if (!file || std::strlen(file) >= FilePathSize) return FALSE;
    char folder[FilePathSize];
    splitpath(file, folder, nullptr, nullptr);
    return folder[0] ? MRUInsertDirectory(folder, -1) : FALSE;
}

LOGICAL EDocumentMaster::MRURetrieveDirectory(long index, MRUINFO* entry) const {
    if (index < 0 || index >= recentFolders->Count()) return FALSE;
    std::memcpy(entry, recentFolders->Address(index), sizeof(MRUINFO));
    return TRUE;
}

void EDocumentMaster::MRUDirectorySelect(long index) {
    MRUINFO entry;
    if (!MRURetrieveDirectory(index, &entry)) return;
    SetDirectory(entry.path);
}

void EDocumentMaster::GetDirectory() {
    char folder[FilePathSize];
    CopyBounded(folder, sizeof folder, DefaultPath);
    if (FDialogDirectory(folder)) SetDirectory(folder);
}

void EDocumentMaster::SetDirectory(const char* path) {
    if (!path || std::strlen(path) >= FilePathSize) return;
    // The path may be DefaultPath itself, which memmove allows and memcpy does not.
    std::memmove(DefaultPath, path, std::strlen(path) + 1);
    MRUInsertDirectory(DefaultPath, -1);
}

namespace {
EFRAME WorkZone() {
    WindowHost* host = TheWindowHost();
    return host ? host->WorkZone() : EFRAME{};
}
} // namespace

EFRAME EDocumentMaster::FrameZone() const {
    EFRAME zone = WorkZone();
    zone.x = zone.y = 0;
    return zone;
}

EFRAME EDocumentMaster::StdDocumentZone() const {
    EFRAME zone = FrameZone();
    // Only the user's width is taken over; the height stays that of the full zone, unlike in
    // StdDocumentSize.
    if (userSize) zone.width = userFrame.width;
    return zone;
}

EFRAME EDocumentMaster::StdDocumentSize() const {
    EFRAME zone = FrameZone();
    if (userSize) {
        zone.width = userFrame.width;
        zone.height = userFrame.height;
    }
    return zone;
}

namespace {

// The documents in activation order from the least recently active to the active one.
std::vector<EDocument*> LeastRecentFirst(EDocument* active, EDocument* (*next)(EDocument*)) {
    std::vector<EDocument*> order;
    for (EDocument* d = active; d; d = next(d))
        order.insert(order.begin(), d);
    return order;
}

void Place(EDocument* document, EFRAME frame) {
    // Setting a frame here does not go through PlatformResizeEnded, so arranging windows leaves
    // the remembered user size alone.
    document->ResetFrame(frame);
    document->DoResize();
}

// Splits extent into parts whole units long, the first (extent mod parts) one longer.
std::vector<long> Split(long extent, long parts) {
    // The lengths add up to extent exactly: 100 in 3 parts gives 34, 33, 33. The number of parts
    // must not be 0.
    std::vector<long> lengths(static_cast<size_t>(parts), extent / parts);
    for (long i = 0; i < extent % parts; ++i)
        ++lengths[static_cast<size_t>(i)];
    return lengths;
}

} // namespace

EDocument* EDocumentMaster::NextActive(EDocument* document) {
    // EDocument befriends only this class, so the local LeastRecentFirst gets at the private link
    // through this function.
    return document->nextActive;
}

void EDocumentMaster::Tile(LOGICAL columns) {
    std::vector<EDocument*> order = LeastRecentFirst(active, NextActive);
    long n = static_cast<long>(order.size());
    if (n == 0) return;
    std::reverse(order.begin(), order.end()); // the active document first
    EFRAME zone = StdDocumentZone();
    long height = static_cast<long>(zone.height), width = static_cast<long>(zone.width);
    long strips = static_cast<long>(std::sqrt(static_cast<double>(n)));
    while ((strips + 1) * (strips + 1) <= n)
        ++strips; // an exact integer square root
    std::vector<long> cross = Split(columns ? width : height, strips);
    long next = 0, crossAt = 0;
    for (long k = 0; k < strips; ++k) {
        // The first n mod strips strips take one window more. Seven documents make 2 strips, of 4
        // and 3 windows. As strips never exceeds n, no strip is empty and Split never gets 0
        // parts.
        long windows = n / strips + (k < n % strips ? 1 : 0);
        std::vector<long> along = Split(columns ? height : width, windows);
        long alongAt = 0;
        for (long w = 0; w < windows; ++w, ++next) {
            EFRAME frame = columns ? EFRAME{zone.x + double(crossAt), zone.y + double(alongAt),
                                            double(cross[k]), double(along[w])}
                                   : EFRAME{zone.x + double(alongAt), zone.y + double(crossAt),
                                            double(along[w]), double(cross[k])};
            Place(order[static_cast<size_t>(next)], frame);
            alongAt += along[w];
        }
        crossAt += cross[k];
    }
    // The document is already active, so the activation order stays as it was and Select only
    // gives it the focus again.
    if (active) active->Select();
}

void EDocumentMaster::Cascade() {
    std::vector<EDocument*> order = LeastRecentFirst(active, NextActive);
    long n = static_cast<long>(order.size());
    if (n == 0) return;
    EFRAME zone = StdDocumentZone();
    // Every window is made smaller by the offset of the last one, so that one ends at the edge of
    // the zone. Four windows give 3 * 22 = 66: the last starts at 66, 66 from the origin.
    double shrink = std::trunc(static_cast<double>((n - 1) * CascadeOffset));
    EFRAME frame{zone.x, zone.y, zone.width - shrink, zone.height - shrink};
    for (EDocument* document : order) {
        Place(document, frame);
        frame.x += CascadeOffset;
        frame.y += CascadeOffset;
    }
    if (active) active->Select();
}

void EDocumentMaster::PlaceTile(EDocument* document, double row, double column, int rows, int columns) {
    EFRAME zone = StdDocumentZone();
    double height = std::trunc(zone.height), width = std::trunc(zone.width);
    // Both edges come from the same formula, so neighbouring tiles meet without a gap. Rows count
    // from 0 and may be fractional: row 0.5 of 2 in a height of 600 runs from 150 to 450 below
    // zone.y.
    double top = zone.y + row * height / rows, bottom = zone.y + (row + 1) * height / rows;
    double left = zone.x + column * width / columns, right = zone.x + (column + 1) * width / columns;
    Place(document, EFRAME{left, top, right - left, bottom - top});
}

void EDocumentMaster::MinimizeAll() {
    for (EDocument* d = first; d; d = d->nextCreated)
        d->Minimize();
}

EFRAME EDocumentMaster::NextDocumentRect() {
    EFRAME zone = WorkZone();
    double offset = 0;
    // The offsets run 0, 22, 44, 66, 88, 110 and then start at 0 again. The count restarts when no
    // document is registered.
    if (first)
        offset = static_cast<double>(CascadeOffset * (newWindows % 6));
    else
        newWindows = 0;
    EFRAME frame = StdDocumentSize();
    ERECT natural;
    // The user's size comes first, then the application's natural size, then the full zone.
    if (!userSize && NaturalDocSize(natural)) {
        frame.width = natural.right - natural.left;
        frame.height = natural.bottom - natural.top;
    }
    // The frame is cut at the far edge of the zone: at offset 44 in a zone 800 wide, a width of
    // 800 becomes 756.
    if (offset + frame.width > zone.width) frame.width = zone.width - offset;
    if (offset + frame.height > zone.height) frame.height = zone.height - offset;
    frame.x = frame.y = offset;
    ++newWindows;
    return frame;
}

void EDocumentMaster::SetUserSize(EDocument* document) {
    // The position is stored too, but only the width and height are read later.
    userFrame = document->Frame();
    userSize = TRUE;
}

void EDocumentMaster::SetUserSize(double width, double height) {
    userFrame = EFRAME{0, 0, width, height};
    userSize = TRUE;
}

LOGICAL EDocumentMaster::UserSize(double* width, double* height) const {
    if (!userSize) return FALSE;
    *width = userFrame.width;
    *height = userFrame.height;
    return TRUE;
}

void EDocumentMaster::AddDocsToMenu() {
    std::vector<std::string> titles;
    long activeIndex = -1;
    for (EDocument* document = first; document; document = document->nextCreated) {
        char shown[WindowTitleSize + WindowModifiersSize + 2];
        document->GetDisplayTitle(shown);
        if (document == active) activeIndex = static_cast<long>(titles.size());
        titles.emplace_back(shown);
    }
    // Pointers are taken only once all titles are stored, because a growing vector can move its
    // strings and leave earlier pointers dangling.
    std::vector<const char*> pointers;
    for (const std::string& title : titles)
        pointers.push_back(title.c_str());
    TheApplicationHost().SetWindowList(pointers.data(), static_cast<long>(pointers.size()), CmdFirstWindow,
                                       activeIndex);
}
