// Tab folders.
#include "shell/EFolders.h"

#include "shell/DialogHost.h"

// Keeps which tab pages are enabled apart from which are shown: ItemEnable only marks a page, and
// Refresh then moves, inserts or removes pages until the tab view agrees. The handler must be
// built while the view still holds its full set, because its constructor takes each page pointer
// by position.
EFolders::EFolders(FOLDERITEM* pages, long n)
    : items(pages), disabled(n > 0 ? n : 0, 0), count(n > 0 ? n : 0) {}

void EFolders::ItemEnable(long page, LOGICAL on) {
    if (page >= 0 && page < count) disabled[page] = on ? 0 : 1;
}

LOGICAL EFolders::IsEnabled(long page) const {
    return page >= 0 && page < count && !disabled[page] ? TRUE : FALSE;
}

EFoldersHandler::EFoldersHandler(EFolders* pages, DialogWindow& dialogWindow, long itemTag)
    : folders(pages), window(dialogWindow), tag(itemTag) {
    for (long i = 0; i < folders->Count(); ++i)
        folders->Item(i).page = window.PageAt(tag, i);
}

void EFoldersHandler::Refresh() {
    long k = 0;
    for (long i = 0; i < folders->Count(); ++i) {
        void* page = folders->Item(i).page;
        if (!page) continue;
        long position = window.PagePosition(tag, page);
        if (folders->IsEnabled(i)) {
            if (position != k) {
                if (position >= 0) window.RemovePage(tag, position);
                window.InsertPage(tag, page, k);
            }
            ++k;
        } else if (position == k) {
            // The next page slides into k, so k stays. With the middle of three disabled, page 1
            // leaves position 1 and page 2 is then found there.
            window.RemovePage(tag, position);
        }
    }
}

long EFoldersHandler::PageAtPosition(long position) const {
    void* page = window.PageAt(tag, position);
    if (!page) return -1;
    for (long i = 0; i < folders->Count(); ++i)
        if (folders->Item(i).page == page) return i;
    return -1;
}
