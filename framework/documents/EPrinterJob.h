// One run of printing: the date and time stamp of its footers, its options (offer to
// print the selection only, honour a page range, or print a batch), the running page
// number and page range, and the page header and footer callbacks. Each kind of printed
// document derives a print controller whose Print prints it on the current printer.
// A job lives on the stack of the routine that prints; when it goes, it unlinks itself
// from its printer.
#pragma once

#include "documents/BasePrinter.h"

#include <vector>

// Sentinels of a page list: a range's hyphen and the end of the list.
inline constexpr long PageRangeMark = -32000;
inline constexpr long PageListEnd = -32001;
// A page number in a page text is at most this.
inline constexpr long PageNumberMax = 32767;
inline constexpr const char* MisplacedCommaText = "Misplaced ,";
inline constexpr const char* MisplacedHyphenText = "Misplaced -";

class EPrinterJob {
  public:
    EPrinterJob();
    virtual ~EPrinterJob();
    EPrinterJob(const EPrinterJob&) = delete;
    EPrinterJob& operator=(const EPrinterJob&) = delete;

    // The controller prints its whole document on the current printer.
    virtual LOGICAL Print() { return FALSE; }

    // Links the job and the printer both ways (none: unlinks).
    void SetPrinter(BasePrinter* p);
    BasePrinter* Printer() const { return printer; }
    // Option bits: 1 offer the selection, 2 honour a page range, 4 a batch (which
    // clears the other two). Always TRUE.
    LOGICAL Setup(int options);
    // The printer's set-up, batch, this job's Print and the closing of the batch, up to
    // the first step that fails; the answer of the last step run.
    LOGICAL Show();
    LOGICAL StartBatch();
    void EndBatch();

    void SetHeaderProc(PrintCallback proc, void* data);
    void SetFooterProc(PrintCallback proc, void* data);
    void PrintHeader();
    void PrintFooter();
    LOGICAL HeaderCall(long line, char* buffer);
    LOGICAL FooterCall(long line, char* buffer);

    LOGICAL IncludeThisPage() const;
    LOGICAL NextPage();
    void SetPageNumber(long n) { pageNumber = n; }
    long PageNumber() const { return pageNumber; }
    // Runs the page-range dialog on the page list; FALSE when it is cancelled.
    LOGICAL GetPageRange();
    void SetPageRange(long first, long last);
    void SetPageRequest(const long* entries) { pageRequest = entries; }
    std::vector<long>& PageList() { return pageList; }

    void SetBatchPrinting(LOGICAL on);
    LOGICAL NeedBatchInitialize() const { return batchPrinting && batchInitialized ? FALSE : TRUE; }
    void SetBatchInitialized() { batchInitialized = TRUE; }
    LOGICAL PrintingBatch() const { return batchPrinting; }
    void ClearBatch();

    LOGICAL SelectionOffered() const { return selectionOffered; }
    LOGICAL SelectionOnly() const { return selectionOnly; }
    void SetSelectionOnly(LOGICAL on) { selectionOnly = on; }
    LOGICAL RangeHonoured() const { return rangeHonoured; }
    LOGICAL IsBatch() const { return batch; }
    PRINTDATE& Date() { return date; }

  private:
    PRINTDATE date{};
    BasePrinter* printer = nullptr;
    LOGICAL batch = FALSE;
    LOGICAL batchPrinting = FALSE;
    LOGICAL batchInitialized = FALSE;
    LOGICAL selectionOffered = FALSE;
    LOGICAL selectionOnly = FALSE;
    long pageNumber = 0;
    LOGICAL rangeHonoured = FALSE;
    std::vector<long> pageList;
    const long* pageRequest = nullptr;
    PrintCallback headerProc = nullptr;
    void* headerData = nullptr;
    PrintCallback footerProc = nullptr;
    void* footerData = nullptr;
};

// What is wrong with a page text: nothing, or the character at offset that is misplaced.
struct PAGETEXTERROR {
    long offset = -1; // -1: the text is good
    const char* message = nullptr;
};

// Parses a page text ("1-3,5", "2-", "4 7-9") into the page list (none: only checks
// it). Nothing is appended when the text is refused.
PAGETEXTERROR ParsePageString(const char* text, std::vector<long>* list);

// The page-range dialog ("PrintPageDialog"): asks for a page text and parses it into the
// page list; FALSE when cancelled.
LOGICAL PrintPageDialog(std::vector<long>* pageList);

// Turns over the switch of CmdAskPageRange, to ask for a page range when printing (the
// run's answer, DialogAnswers().pageRangeWanted), and sets its menu item's check mark.
void TogglePageDialog();
