// The rating report's dialogs: the event header ("THExportDialog") and each section's
// data ("TSExportDialog"), their date fields that never pass today, and the answers of
// the report in the application (these dialogs, and the summary in a text window).
#pragma once

#include "reports/USCFReport.h"
#include "shell/EDialog.h"

#include <string>

inline constexpr long THExportDialogHelp = 2300;
inline constexpr const char* THExportDialogAnchor = "dialogboxuscftournamentexport";
inline constexpr long TSExportDialogHelp = 2310;
inline constexpr const char* TSExportDialogAnchor = "dialogboxsectionexport";

// Two dates of a dialog as day entries counted so that 1 is today: the ending date and
// the beginning date, which the arrows move and which never pass today or each other.
class DateHandlers {
  public:
    // The display text of an entry, "%02d/%02d/%04d (%s)" with the weekday's name.
    std::string DateField(long entry) const;
    // The eight digits, year, month, day, of an entry.
    std::string DateOutput(long entry) const;
    // The entry of eight stored digits, or today when they are not a date before today.
    long EntryOf(const char* digits) const;
    void SpinDate(long item, long direction);
    void SetDateFields(long endItem, long beginItem);
    LOGICAL UpdateEnd();
    LOGICAL UpdateStart();

    long endEntry = 1;
    long beginEntry = 1;

  private:
    long endArrow = 0;
    long beginArrow = 0;
    LOGICAL endChanged = FALSE;
    LOGICAL beginChanged = FALSE;
};

class THExportDialogClass : public EDialog {
  public:
    static constexpr long TitleItem = 3, EndText = 5, EndArrows = 6, BeginText = 8, BeginArrows = 9,
                          AffiliateItem = 12, ChiefItem = 14, ChiefPick = 15, AssistantItem = 17,
                          AssistantPick = 18, CityItem = 20, StateItem = 22, ZipItem = 24, CountryItem = 26,
                          CrossGroup = 27, CrossFirst = 28, FolderItem = 32, FolderButton = 33;

    THExportDialogClass(THExportInfo* info, const char* title)
        : EDialog("THExportDialog", 33), hinfo(info), tournamentTitle(title) {}

    void Initialize() override;
    long Command(long tag, long, long) override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& number, const char*& anchor) override;
    void CheckDates();
    LOGICAL CheckTDFields();

  private:
    void ShowDates();
    THExportInfo* hinfo;
    std::string tournamentTitle;
    DateHandlers dates;
    long crosstable = 0;
};

class TSExportDialogClass : public EDialog {
  public:
    static constexpr long TitleItem = 3, TimeControlItem = 5, LevelItem = 7, SystemItem = 9, BeginText = 11,
                          BeginArrows = 12, EndText = 14, EndArrows = 15, ChiefItem = 17, ChiefPick = 18,
                          AssistantItem = 20;

    TSExportDialogClass(TSExportInfo* info, const char* title, const THExportInfo& event)
        : EDialog("TSExportDialog", 21), sinfo(info), sectionTitle(title), overall(event) {}

    void Initialize() override;
    long Command(long tag, long, long) override;
    LOGICAL Verify() override;
    void OnAcceptance() override;
    long HelpIDs(long& number, const char*& anchor) override;
    LOGICAL CheckTDFields();

  private:
    void ShowDates();
    TSExportInfo* sinfo;
    std::string sectionTitle;
    const THExportInfo& overall;
    DateHandlers dates;
};

// The report's answers in the application: the two dialogs and the summary window.
class DialogReportAnswers : public USCFReportAnswers {
  public:
    LOGICAL AskEvent(const Tournament& t, THExportInfo& info) override;
    LOGICAL AskSection(const SECTION& section, const THExportInfo& event, TSExportInfo& info) override;
    void ShowSummary(const std::string& text) override;
};

// CmdUSCFReport on the tournament.
void RunUSCFReport(Tournament& t);
