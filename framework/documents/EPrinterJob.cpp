// Print jobs: options, the batch steps, header and footer sequences, and page ranges.
#include "documents/EPrinterJob.h"

#include "shell/EApplication.h"

#include <algorithm>

// Carries one print run from option bits to closed batch, with a BasePrinter doing the output. The
// job and the printer point at each other, so linking and unlinking go through SetPrinter, the
// destructor's included. Show runs a whole batch, while StartBatch and EndBatch leave the middle
// to the caller. The date is stamped here once, so the header and footer callbacks of a run get
// the same date and time unless it is changed through Date. Page texts become flat lists of
// numbers and sentinels, and IncludeThisPage tests the running page number against the list that
// pageRequest points to.
EPrinterJob::EPrinterJob() {
    DateAndTime(date.date, date.time);
}

EPrinterJob::~EPrinterJob() {
    SetPrinter(nullptr);
}

void EPrinterJob::SetPrinter(BasePrinter* p) {
    if (printer == p) {
        // The printer may have been linked to another job meanwhile, so the back link is set again
        // even though this side is unchanged.
        if (p) p->SetJob(this);
        return;
    }
    // Unlinks the old printer only while it still points here; otherwise the link of a job that
    // took it over would be cut.
    if (printer && printer->Job() == this) printer->SetJob(nullptr);
    printer = p;
    if (printer) printer->SetJob(this);
}

LOGICAL EPrinterJob::Setup(int options) {
    // Bit 4 wins over the others: options 3 gives selection and range, options 7 gives only the
    // batch.
    batch = options & 4 ? TRUE : FALSE;
    selectionOffered = !batch && (options & 1) ? TRUE : FALSE;
    rangeHonoured = !batch && (options & 2) ? TRUE : FALSE;
    return TRUE;
}

LOGICAL EPrinterJob::Show() {
    if (!printer) return FALSE;
    if (!printer->Setup(FALSE)) return FALSE;
    if (!printer->PrinterOpenBatch()) return FALSE;
    // Once the batch is open, nothing returns before the close below, so an opened batch is not
    // left open.
    printer->PrintJob();
    return printer->PrinterCloseBatch();
}

LOGICAL EPrinterJob::StartBatch() {
    if (!printer || !printer->Setup(FALSE)) return FALSE;
    return printer->PrinterOpenBatch();
}

void EPrinterJob::EndBatch() {
    if (printer) printer->PrinterCloseBatch();
}

void EPrinterJob::SetHeaderProc(PrintCallback proc, void* data) {
    headerProc = proc;
    headerData = data;
}

void EPrinterJob::SetFooterProc(PrintCallback proc, void* data) {
    footerProc = proc;
    footerData = data;
}

LOGICAL EPrinterJob::HeaderCall(long line, char* buffer) {
    return headerProc ? headerProc(pageNumber, buffer, headerData, &date, line) : FALSE;
}

LOGICAL EPrinterJob::FooterCall(long line, char* buffer) {
    return footerProc ? footerProc(pageNumber, buffer, footerData, &date, line) : FALSE;
}

void EPrinterJob::PrintHeader() {
    if (!printer) return;
    printer->PreHeader();
    char buffer[FooterBufferSize];
    // The callback is read again before each line: a header may change it.
    for (long line = 0;; ++line) {
        buffer[0] = 0;
        if (!HeaderCall(line, buffer)) break;
    }
    printer->PostHeader();
}

void EPrinterJob::PrintFooter() {
    if (!printer) return;
    printer->PreFooter();
    char buffer[FooterBufferSize];
    for (long line = 0;; ++line) {
        buffer[0] = 0;
        if (!FooterCall(line, buffer)) break;
        // The callback is not told the buffer's size; the last byte is forced to zero so that
        // ShowFooter gets a terminated string.
        buffer[FooterBufferSize - 1] = 0;
        printer->ShowFooter(buffer);
    }
    printer->PostFooter();
}

LOGICAL EPrinterJob::IncludeThisPage() const {
    // Without the range option or a request, every page counts as included.
    if (!rangeHonoured || !pageRequest) return TRUE;
    const long p = pageNumber;
    for (const long* entry = pageRequest; *entry != PageListEnd;) {
        // Reading entry[1] is in bounds because an entry that is not the end mark has at least the
        // end mark after it.
        if (entry[1] == PageRangeMark) {
            long last = entry[2];
            // An open range such as "3-" is stored as 3, PageRangeMark, PageListEnd, so it takes
            // page 3 and all later ones.
            if (last == PageListEnd) return p >= entry[0] ? TRUE : FALSE;
            if (entry[0] <= p && p <= last) return TRUE;
            entry += 3;
            continue;
        }
        if (*entry == p) return TRUE;
        ++entry;
    }
    return FALSE;
}

LOGICAL EPrinterJob::NextPage() {
    // Counts before testing: from the initial 0, the first call asks about page 1.
    ++pageNumber;
    return IncludeThisPage();
}

LOGICAL EPrinterJob::GetPageRange() {
    if (!PrintPageDialog(&pageList)) return FALSE;
    // The dialog appends to the list; the request is what it appended last.
    long start = static_cast<long>(pageList.size()) - 1;
    while (start > 0 && pageList[static_cast<size_t>(start - 1)] != PageListEnd)
        --start;
    // With 1, mark, 3, end, 5, end in the list, the search stops at index 4 and the request is
    // page 5. An empty text adds only an end mark, which gives a null request and so all pages.
    const long* request = pageList.data() + start;
    pageRequest = *request == PageListEnd ? nullptr : request;
    return TRUE;
}

void EPrinterJob::SetPageRange(long first, long last) {
    pageList.insert(pageList.end(), {first, PageRangeMark, last, PageListEnd});
    // Points into the vector's own storage. Anything else that grows pageList may move it, so
    // pageRequest has to be set again afterwards.
    pageRequest = pageList.data() + pageList.size() - 4;
}

void EPrinterJob::SetBatchPrinting(LOGICAL on) {
    batchPrinting = on;
    // Makes NeedBatchInitialize answer TRUE until SetBatchInitialized is called.
    batchInitialized = FALSE;
    if (printer) printer->SetBatchAbort(FALSE);
}

void EPrinterJob::ClearBatch() {
    // Must come before the flags are cleared, as they tell whether a batch was really opened and
    // needs closing.
    if (batchPrinting && batchInitialized && printer) printer->PrinterCloseBatch();
    batchPrinting = FALSE;
    batchInitialized = FALSE;
    if (printer) printer->SetBatchAbort(FALSE);
}

PAGETEXTERROR ParsePageString(const char* text, std::vector<long>* list) {
    // Entries gather here first, so an error return halfway leaves the caller's list as it was.
    std::vector<long> pages;
    long n = 0;
    bool rangeOpen = false;
    bool pending = false;
    for (long i = 0; text && text[i]; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            // Capping at each digit also keeps the product from overflowing, however many digits
            // are typed.
            n = std::min(n * 10 + (c - '0'), PageNumberMax);
            pending = true;
        } else if (c == ' ' || c == ',') {
            if (n != 0) {
                pages.push_back(n);
                pending = !rangeOpen;
                rangeOpen = false;
                n = 0;
            } else if (c == ',') {
                return PAGETEXTERROR{i, MisplacedCommaText};
            }
        } else if (c == '-') {
            // A hyphen needs a number before it and no range still waiting for its end: "-3" is
            // refused at offset 0, "1--3" at offset 2.
            if (rangeOpen || !pending) return PAGETEXTERROR{i, MisplacedHyphenText};
            pages.push_back(n);
            pages.push_back(PageRangeMark);
            rangeOpen = true;
            pending = false;
            n = 0;
        }
    }
    if (pending) pages.push_back(n);
    pages.push_back(PageListEnd);
    if (list) list->insert(list->end(), pages.begin(), pages.end());
    return PAGETEXTERROR{};
}
