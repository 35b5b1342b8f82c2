// Toolbar strips and the application toolbar.
#include "shell/EToolBar.h"

#include "shell/CommandScope.h"
#include "shell/EApplication.h"
#include "shell/EDocument.h"
#include "shell/EWindow.h"

#include <cstring>

// Copies a toolbar table into a strip, builds the platform items from it and keeps the two in
// step. The strip's lookups count rows from 1 and the platform counts positions from 0, both with
// separators included, so a position is the row less one. Greying an item reaches the platform at
// once, while a switch only clears the row's inserted mark and waits for Draw on the loaded strip.
// Clicks travel the other way, from an item's code to the active document.
std::unique_ptr<EToolBar> ApplToolBar;

namespace {
// Only counts up, so two strips made with the same table name still get different identifiers.
long stripsMade = 0;
}

void EToolBarStrip::TBSetup(const TOOLBARITEM* items, const char* name, EWindow* window) {
    rows.clear();
    for (const TOOLBARITEM* row = items; row && row->code >= 0; ++row)
        rows.push_back(*row);
    identifier = std::string("org.zelvo.toolbar.") + (name ? name : "") + "." + std::to_string(stripsMade++);
    platform = window ? window->MakeToolbar(this) : nullptr;
    // Without a platform toolbar the rows are still kept, so the lookups and flag changes go on
    // working.
    if (!platform) return;
    for (TOOLBARITEM& row : rows) {
        if (row.code == 0) {
            platform->AddSeparator();
        } else {
            // The count before the call is the position just past the end, which makes SetItem
            // append.
            long position = platform->ItemCount();
            platform->SetItem(position,
                              (row.flags & ToolbarSwitchOn) && row.alternate ? row.alternate : row.name,
                              row.code);
            // SetItem makes items live, so only the inactive ones need a further call.
            if (!(row.flags & ToolbarActive)) platform->SetLive(position, FALSE);
        }
        row.inserted = 1;
    }
}

const TOOLBARITEM* EToolBarStrip::Row(long row) const {
    if (row < 1 || row > TBCount()) return nullptr;
    return &rows[static_cast<size_t>(row - 1)];
}

long EToolBarStrip::TBPosition(long code) const {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].code == code) return static_cast<long>(i) + 1;
    return 0;
}

const char* EToolBarStrip::TBID(long row) const {
    const TOOLBARITEM* item = Row(row);
    return item ? item->name : nullptr;
}

long EToolBarStrip::TBCommand(long row) const {
    const TOOLBARITEM* item = Row(row);
    return item ? item->code : 0;
}

LOGICAL EToolBarStrip::TBGetActive(long row) const {
    const TOOLBARITEM* item = Row(row);
    return item && (item->flags & ToolbarActive) ? TRUE : FALSE;
}

LOGICAL EToolBarStrip::TBGetSwitch(long row) const {
    const TOOLBARITEM* item = Row(row);
    return item && (item->flags & ToolbarSwitchOn) ? TRUE : FALSE;
}

LOGICAL EToolBarStrip::TBSetActive(long code, LOGICAL on) {
    // Separators carry code 0, so it is refused here; TBPosition would return the first
    // separator's row for it.
    long row = code ? TBPosition(code) : 0;
    if (!row) return FALSE;
    TOOLBARITEM& item = rows[static_cast<size_t>(row - 1)];
    item.flags = static_cast<std::uint8_t>(on ? item.flags | ToolbarActive : item.flags & ~ToolbarActive);
    if (platform) platform->SetLive(row - 1, on);
    return TRUE;
}

// TRUE means the state really changed and a Draw is due; an unknown code or a switch already in
// that state gives FALSE.
LOGICAL EToolBarStrip::TBSetSwitch(long code, long on) {
    long row = code ? TBPosition(code) : 0;
    if (!row) return FALSE;
    TOOLBARITEM& item = rows[static_cast<size_t>(row - 1)];
    bool current = (item.flags & ToolbarSwitchOn) != 0;
    if (current == (on != 0)) return FALSE;
    item.flags = static_cast<std::uint8_t>(item.flags ^ ToolbarSwitchOn);
    item.inserted = 0;
    return TRUE;
}

void EToolBarStrip::ItemChosen(long code) {
    if (!theAppl) return;
    // The active document is looked up when the command runs, not when it is handed over.
    RunEntry(EntryKind::Command, [code] {
        if (EDocument* front = theAppl->GetActiveDoc()) front->DoToolBar(code);
    });
}

void EToolBar::Load(EToolBarStrip* strip) {
    if (strip == current) return;
    current = strip;
    count = strip ? strip->TBCount() : 0;
}

void EToolBar::Draw(TBUPDATE) {
    if (!current || !current->Platform() || current->TBCount() == 0) return;
    SpecificToolbar* platform = current->Platform();
    std::vector<TOOLBARITEM>& rows = current->Rows();
    bool empty = platform->ItemCount() == 0;
    bool due = empty;
    for (const TOOLBARITEM& row : rows)
        if (row.code != 0 && !row.inserted) due = true;
    if (!due) return;
    for (size_t i = 0; i < rows.size(); ++i) {
        TOOLBARITEM& row = rows[i];
        // Separators are skipped but still advance i, which keeps i equal to the platform
        // position.
        if (row.code == 0 || (row.inserted && !empty)) continue;
        const char* name = (row.flags & ToolbarSwitchOn) && row.alternate ? row.alternate : row.name;
        platform->SetItem(static_cast<long>(i), name, row.code);
        if (!(row.flags & ToolbarActive)) platform->SetLive(static_cast<long>(i), FALSE);
        row.inserted = 1;
    }
}
