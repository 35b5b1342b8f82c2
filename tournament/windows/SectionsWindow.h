// The sections window: the tournament document's own window, one line per live section
// under a header line, with its toolbar, context menu, double click and the drops of
// players and teams. Selecting lines here chooses the sections that every section
// command works on.
#pragma once

#include "documents/EScrollList.h"
#include "model/Tournament.h"

#include <optional>
#include <vector>

// The toolbar of the sections window.
extern const TOOLBARITEM SectionTools[];

// The tags of a section line: type, rating flags, teammates, club mates, pairing style
// (out: SectionTagsSize bytes).
inline constexpr size_t SectionTagsSize = 16;
char* SectionTagString(const SECTION& section, char* out);

class SectionsWindow : public Tournament, public EScrollList {
  public:
    SectionsWindow();
    ~SectionsWindow() override;
    SectionsWindow(const SectionsWindow&) = delete;
    SectionsWindow& operator=(const SectionsWindow&) = delete;

    // The list.
    void WhenRealized() override;
    void FinalPrep() override;
    void OnLayoutChange() override;
    long Rows() override { return SectionLines().Count(); }
    double HeaderSpace() override { return LineHeight(); }
    void GetHeader(char* text) override;
    LOGICAL GetText(long row, char* text, LOGICAL& selected) override;
    LOGICAL DoMouseActivity(long kind, unsigned long keys, EPOINT p) override;
    LOGICAL DoKeyActivity(long kind, long key, unsigned long keys) override;
    void CheckMouseScroll(EPOINT p) override { EScrollList::CheckMouseScroll(p); }

    // Its selection is the sections list's.
    void SaveSelections() override { SectionLines().SaveSelections(); }
    long SelectionCount() override { return SectionLines().Selected(); }
    void SelectAll(LOGICAL on) override { SectionLines().SelectAll(on); }
    void SelectRange(void* a, void* b, LOGICAL on) override;
    LOGICAL ToggleItem(void* cell) override;
    LOGICAL IsItemSelected(void* cell) override;
    CHANGEDAPPEARANCE ChangedAppearance(long row) override;
    void ShowSelections() override;

    // The document.
    void OnActivation() override;
    LOGICAL DoNew() override;
    LOGICAL HelpIDs(long& id, const char*& anchor) override;
    void DoProperties() override;
    void DoSelectAll() override;
    LOGICAL CanSelectAll() override { return TRUE; }
    LOGICAL ToolbarSpecs(const TOOLBARITEM** items, const char** name) override;
    LOGICAL DoToolBar(long code) override;
    EPopupMenu* DoContextualMenu(EPOINT point) override;
    void AdjustStandardMenus() override;
    void AdjustSpecialMenus() override;
    void HandleNotice(long code, void* data) override;
    // A double click or Return on a section's line edits it; below the last line it
    // adds sections.
    void DoDoubleClick(long line);

    // Drops of players and teams onto a section's line.
    LOGICAL CanAcceptDropFrom(long kind, void* view) override;
    LOGICAL IsValidDrop(long kind, void* view, EPOINT point) override;
    void ShowDragTarget(EPOINT* point, EPOINT* oldPoint) override;
    LOGICAL TakeDropMessageInit(long kind) override;
    LOGICAL TakeDropMessage(long kind, EPOINT point, void* payload) override;
    LOGICAL TakeDropMessageDone(long kind, void* data) override;

  protected:
    void SectionsChanged() override;

  private:
    // The line under a point of the window's content; -1 above the lines.
    long LineAt(EPOINT windowPoint);
    void MoveLines(LOGICAL up);
    void DropNewPlayer(long kind, const PLAYERBASEINFO& base, const SECTION& target);

    LOGICAL sameTournament = FALSE;        // the source of the drag under way is one of ours
    std::vector<BOARDORDER> pendingRoster; // members dropped ahead of their team
    std::optional<UndoOperation> dropOperation; // from the drop's first step to its last
};
