// Toolbars. Each document kind describes its toolbar as a table of items, an icon name
// and a code of the kind's own numbering each; at the document's first activation the
// table becomes a strip that owns a platform toolbar on the document's window. A click
// sends the code to the active document's DoToolBar. ApplToolBar holds the strip of the
// active document and brings its platform toolbar up to date when items switch.
#pragma once

#include "base/BaseTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EToolBarStrip;
class EWindow;

// One row of a toolbar table. A row with code 0 is a separator, one with a negative
// code ends the table.
struct TOOLBARITEM {
    const char* name;      // icon name and the platform item's identifier
    const char* alternate; // shown while the switch is on; none without one
    std::int32_t code;
    std::uint8_t flags; // ToolbarActive, ToolbarSwitchOn
    std::int32_t inserted = 0;
    void* item = nullptr;
    void* alternateItem = nullptr;
};

inline constexpr std::uint8_t ToolbarActive = 1;
inline constexpr std::uint8_t ToolbarSwitchOn = 2;

using TBUPDATE = long;

// The platform half of a strip: a toolbar of icon-only items on the document's window.
// Positions count separators from 0.
class SpecificToolbar {
  public:
    virtual ~SpecificToolbar() = default;
    virtual long ItemCount() const = 0;
    // Makes an item for the icon name with the code, live, replacing the item at the
    // position or, past the end, appending it.
    virtual void SetItem(long position, const char* name, long code) = 0;
    virtual void AddSeparator() = 0;
    // Enables or greys the item at the position.
    virtual void SetLive(long position, LOGICAL live) = 0;
};

class EToolBarStrip {
  public:
    EToolBarStrip() = default;
    EToolBarStrip(const EToolBarStrip&) = delete;
    EToolBarStrip& operator=(const EToolBarStrip&) = delete;

    // Takes the rows of the table up to its end row (the strip keeps its own copy, so
    // that windows of one kind do not share their items' state) and puts a toolbar
    // with every item on the window.
    void TBSetup(const TOOLBARITEM* items, const char* name, EWindow* window);
    long TBCount() const { return static_cast<long>(rows.size()); }
    long TBPosition(long code) const;
    const char* TBID(long row) const;
    long TBCommand(long row) const;
    LOGICAL TBGetActive(long row) const;
    LOGICAL TBGetSwitch(long row) const;
    LOGICAL TBSetActive(long code, LOGICAL on);
    LOGICAL TBSetSwitch(long code, long on);

    // A click on an item: the active document's DoToolBar, then the loop task, as one
    // command.
    static void ItemChosen(long code);

    // The toolbar's identifier: a reverse-domain prefix, the table's name and the
    // number of strips made before it.
    const std::string& Identifier() const { return identifier; }
    SpecificToolbar* Platform() const { return platform.get(); }
    std::vector<TOOLBARITEM>& Rows() { return rows; }

  private:
    const TOOLBARITEM* Row(long row) const;

    std::vector<TOOLBARITEM> rows;
    std::string identifier;
    std::unique_ptr<SpecificToolbar> platform;
};

// The application toolbar: the strip of the active document.
class EToolBar {
  public:
    void Load(EToolBarStrip* strip);
    // Brings the platform toolbar up to date: items whose row was switched are made
    // again with the row's current icon.
    void Draw(TBUPDATE kind);
    // Each window keeps its own toolbar, so there is nothing to take down.
    void Remove() {}
    EToolBarStrip* Current() const { return current; }
    long ItemCount() const { return count; }

  private:
    EToolBarStrip* current = nullptr;
    long count = 0;
};

extern std::unique_ptr<EToolBar> ApplToolBar;
