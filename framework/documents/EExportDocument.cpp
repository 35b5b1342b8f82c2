// The three drivers of the export contract: printing, the export processor that feeds
// a writer, and the copy that runs the processor into memory for the clipboard.
#include "documents/EExportDocument.h"

#include "base/CheckedSave.h"
#include "interchange/CopyHTML.h"
#include "interchange/FormatKinds.h"
#include "shell/DialogAnswers.h"
#include "shell/EApplication.h"
#include "base/EMemoryHandle.h"
#include "base/Errors.h"
#include "documents/ExportPrinter.h"
#include "base/FilePanels.h"
#include "base/Files.h"
#include "base/FileKinds.h"
#include "base/Services.h"
#include "base/Units.h"
#include "base/Utf8.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Turns a document's answers about its rows, columns and cells into printed pages, a writer's
// output or clipboard data. Print and ExportProcessor first ask how many fields and rows there
// are, then walk the document's own indexes, skip what it excludes and stop when the count is
// reached. Export settles name, kind and extent with the user and hands them to
// ExportToSelectedFile, which, like DoCopyToClip, runs ExportProcessor into a memory buffer and
// delivers the bytes only afterwards.
constexpr long HtmlKind = 129;

// The copy's exports in their order and the clipboard format each goes to.
struct CopyForm {
    long kind;
    CLIPFMT format;
};
// Each entry costs a full pass over the selection, since DoCopyToClip runs ExportProcessor anew
// for every kind.
const CopyForm copyForms[] = {{123, ClipText}, {124, ClipDIF}, {122, ClipCSV},
                              {127, ClipWKS},  {125, ClipXLS}, {131, ClipXML}};

// Carries what PrintHeader needs besides page and phase through the printer's untyped data
// pointer.
struct HeaderData {
    EExportDocument* document;
    long fields;
    LOGICAL selectionOnly;
};

LOGICAL ExportPrintHeader(long page, char*, void* data, const char*, long phase) {
    auto* header = static_cast<HeaderData*>(data);
    return header->document->PrintHeader(page, phase, header->fields, header->selectionOnly);
}

// Text leaves the program with CR LF line ends.
std::string WithCRLF(const char* bytes, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        // "a\nb" becomes "a\r\nb", while "a\r\nb" stays as it is, because a line feed that already
        // follows a carriage return gets no second one.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out += '\r';
        out += bytes[i];
    }
    return out;
}

// The application's busy state for the length of a driver, ended on every path.
class Busy {
  public:
    Busy() {
        if (theAppl) theAppl->StartWaiting();
    }
    ~Busy() {
        if (theAppl) theAppl->EndWaiting();
    }
};

// Messages go nowhere while this lives, on every way out.
class QuietMessages {
  public:
    // The function that was in force is kept and put back by the destructor. Copies are forbidden
    // because each would put it back once more, at its own time.
    QuietMessages() : shown(errorSetFunction(errorIgnoreFunction)) {}
    ~QuietMessages() { errorSetFunction(shown); }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;

  private:
    ErrorFunction shown;
};

} // namespace

void EExportDocument::GetPrintTitle(char* out) {
    char shown[WindowTitleSize + WindowModifiersSize + 2];
    GetDisplayTitle(shown);
    CopyBounded(out, ExportTextSize, shown);
}

void EExportDocument::DoPrint() {
    ExportPrinter* printer = CurrentExportPrinter();
    if (!printer) return;
    int options = SelectionCount() > 0 && ExportCheckForSelections() ? 3 : 2;
    // Any answer but 1 ends the command without printing. The document travels as an untyped
    // pointer, so the cast back must name the same type as this has here: with virtual bases, the
    // address of another base may differ.
    if (printer->SetupJob(options) == 1)
        printer->ShowJob([](void* document) { return static_cast<EExportDocument*>(document)->Print(); },
                         this);
}

void EExportDocument::SetDesiredSize() {
    ExportPrinter* printer = CurrentExportPrinter();
    // The mode is set before the size because FindFontSize takes it. Without a printer the
    // document's wished size is used unchanged.
    printMode = SetDesiredMode();
    printerSize =
        printer ? printer->FindFontSize(GetPrinterFont(), printMode, GetPrinterSize()) : GetPrinterSize();
}

void EExportDocument::SetPrinterSpecs() {
    ExportPrinter* printer = CurrentExportPrinter();
    if (!printer) return;
    // Uses the printerSize that SetDesiredSize worked out, so Print calls that one first.
    printer->SetFont(GetPrinterFont(), printerSize);
    printer->SetMargins(0, 3);
}

LOGICAL EExportDocument::Print() {
    ExportPrinter* printer = CurrentExportPrinter();
    if (!printer) return TRUE;
    LOGICAL selectionOnly = printer->SelectionOnly();
    long fields = ExportCountFields(selectionOnly);
    long rows = ExportCountRows(selectionOnly);
    char text[ExportTextSize];
    printer->ClearStops();
    // c counts the document's columns, taken only the included ones: with two fields and column 1
    // excluded, c runs over 0, 1 and 2, and stops are added for 0 and 2. Only the count ends the
    // loop, so ExportIncludeColumn must accept at least as many columns as ExportCountFields
    // announced.
    for (long c = 0, taken = 0; taken < fields; ++c) {
        if (!ExportIncludeColumn(selectionOnly, c)) continue;
        CELLFORMAT f;
        // A document may write no heading at all, as the default ExportColumnHeader does; without
        // this the text of the column before would remain.
        text[0] = 0;
        ExportColumnHeader(c, text, f);
        printer->AddStop(f.widthChar, f.width, JustifyCentre);
        ++taken;
    }
    HeaderData header{this, fields, selectionOnly};
    printer->SetHeaderProc(ExportPrintHeader, &header);
    printer->SetStandardFooter();
    // Sets printMode and printerSize, which StartDocument and SetPrinterSpecs use just below.
    SetDesiredSize();
    GetPrintMessage(text);
    printer->StartDocument(text, printMode);
    SetPrinterSpecs();
    printer->StartPrintPage();
    for (long row = 0, printed = 0; printed < rows; ++row) {
        if (!ExportIncludeRow(selectionOnly, row)) continue;
        long keep = ExportBlocking(row);
        // Zero is passed on as well; only a negative answer leaves the printer without a request.
        if (keep >= 0) printer->KeepTogetherNext(keep);
        // One format serves the whole row, so what GetPrinterText leaves in it for one cell is
        // still there for the next, unless the document sets it again.
        CELLFORMAT f;
        for (long c = 0, cells = 0; cells < fields; ++c) {
            text[0] = 0;
            // The text is asked for before the column is tested, so excluded columns are asked
            // too. FALSE ends the row early: it may print fewer cells than fields, but still ends
            // its line and counts as printed.
            if (!GetPrinterText(row, c, text, f)) break;
            if (!ExportIncludeColumn(selectionOnly, c)) continue;
            printer->PrintCell(text, f);
            ++cells;
        }
        printer->EndLine();
        ++printed;
    }
    printer->EndPrintPage();
    printer->EndDocument();
    // header is a local of this call, so the printer must not keep its address after the return.
    printer->SetHeaderProc(nullptr, nullptr);
    return TRUE;
}

// Phase 0 prints the title line and an empty line, phase 1 the column headings; any other phase,
// or no current printer, gives FALSE and prints nothing.
LOGICAL EExportDocument::PrintHeader(long page, long phase, long fields, LOGICAL selectionOnly) {
    ExportPrinter* printer = CurrentExportPrinter();
    if (!printer || (phase != 0 && phase != 1)) return FALSE;
    char text[ExportTextSize];
    if (phase == 0) {
        GetPrintTitle(text);
        // A tab splits the title: "Sales\tMay " on page 3 prints "Sales" at the left and "May Page
        // 3" at the right margin. Without a tab the whole title stands left and the right side
        // holds just the page number. The right part is copied before the tab is overwritten.
        char* tab = std::strchr(text, '\t');
        std::string right = tab ? tab + 1 : "";
        if (tab) *tab = 0;
        CELLFORMAT left;
        printer->PrintCell(text, left);
        // The extra 32 bytes leave room for "Page ", the digits of a long and the end mark, even
        // after a title that fills its buffer.
        char numbered[ExportTextSize + 32];
        std::snprintf(numbered, sizeof numbered, "%sPage %ld", right.c_str(), page);
        CELLFORMAT margin;
        margin.justification = JustifyRightMargin;
        printer->PrintCell(numbered, margin);
        printer->EndLine();
        printer->EndLine();
        return TRUE;
    }
    for (long c = 0, printed = 0; printed < fields; ++c) {
        if (!ExportIncludeColumn(selectionOnly, c)) continue;
        CELLFORMAT f;
        text[0] = 0;
        ExportColumnHeader(c, text, f);
        // Set after ExportColumnHeader, which may fill in a justification of its own; headings are
        // centred whatever the document says.
        f.justification = JustifyCentre;
        printer->PrintCell(text, f);
        ++printed;
    }
    printer->EndLine();
    return TRUE;
}

LOGICAL EExportDocument::ExportProcessor(long kind, UNIT* out, LOGICAL selectionOnly, LOGICAL keepUnit) {
    std::unique_ptr<ExportWriter> writer = GetExportWriter(kind);
    if (!writer) return FALSE;
    writer->SetUnit(out);
    long fields = ExportCountFields(selectionOnly);
    long rows = ExportCountRows(selectionOnly);
    LOGICAL header = ExportIncludeHeader();
    Busy busy;
    // The header counts as a row: 5 data rows with a header are announced as 6, the header going
    // out as row 0 and the data from row 1 on.
    writer->Begin(rows + (header ? 1 : 0), fields);
    char text[ExportTextSize];
    // One format serves a whole pass, as the document leaves it.
    CELLFORMAT f;
    writer->StartColumnDescriptors();
    // Excluded columns are skipped until as many descriptors as fields are written.
    for (long c = 0, written = 0; written < fields; ++c) {
        if (!ExportIncludeColumn(selectionOnly, c)) continue;
        text[0] = 0;
        ExportColumnHeader(c, text, f);
        // The descriptor gets the document's column index c, whereas Header and the cell calls get
        // j, the position among the included columns.
        writer->ColumnDescriptor(c, f);
        ++written;
    }
    writer->EndColumnDescriptors();
    if (header) {
        writer->StartRow(0);
        for (long c = 0, j = 0; j < fields; ++c) {
            if (!ExportIncludeColumn(selectionOnly, c)) continue;
            text[0] = 0;
            ExportColumnHeader(c, text, f);
            writer->Header(j, text, 6, f.width, nullptr);
            ++j;
        }
        writer->EndRow(0);
    }
    long r = header ? 1 : 0;
    long firstRow = 0, firstColumn = 0;
    const SPREADREPORT* table = ExportSourceTable(selectionOnly, firstRow, firstColumn);
    // A block of one table's cells is offered to the writer in a single call. When there is no
    // such table, or the writer answers FALSE, the cells are asked for and written one by one.
    if (!table || !writer->InsertTableRows(*table, firstRow, rows, firstColumn, fields, r, f.style))
        ExportCells(*writer, selectionOnly, rows, fields, r, f);
    writer->End();
    if (!keepUnit) writer->Close();
    return TRUE;
}

// row is the document's index and r the writer's: starting at r = 1 with document row 0 excluded,
// row 1 goes out as writer row 1 and row 2 as writer row 2. Excluded rows thus leave no gaps in
// the output.
void EExportDocument::ExportCells(ExportWriter& writer, LOGICAL selectionOnly, long rows, long fields, long r,
                                  CELLFORMAT& f) {
    char text[ExportTextSize];
    for (long row = 0, written = 0; written < rows; ++row) {
        if (!ExportIncludeRow(selectionOnly, row)) continue;
        writer.StartRow(r);
        for (long c = 0, j = 0; j < fields; ++c) {
            if (!ExportIncludeColumn(selectionOnly, c)) continue;
            // A cell about which the document says nothing goes out as empty text. The format f is
            // not reset here, so it carries over from the cell before, and at first from the
            // headings.
            text[0] = 0;
            double value = 0;
            TEXPORTFIELD kindOfCell = ExportText;
            ExportCellContents(row, c, text, value, kindOfCell, f);
            switch (kindOfCell) {
            case ExportText:
                writer.InsertString(r, j, text, f.justification, f.style, f.spanEnd);
                break;
            case ExportInteger:
                // The fraction is dropped towards zero: 2.9 is written as 2 and -2.9 as -2.
                writer.InsertInteger(r, j, static_cast<long>(std::trunc(value)), f.justification, f.style);
                break;
            case ExportMissing:
                writer.InsertBlank(r, j, f.style);
                break;
            default:
                // Any remaining kind is written as a real, with both the number and the document's
                // text for it, so the writer has the two to choose from.
                writer.InsertReal(r, j, value, text, f.justification, f.style);
                break;
            }
            ++j;
        }
        writer.EndRow(r);
        ++r;
        ++written;
    }
}

void EExportDocument::DoCopyToClip() {
    if (!theAppl || !theAppl->ClipboardOpen(1)) return;
    ETempHandle buffer(1);
    buffer.Adjust(32000);
    MEMORYUNIT channel;
    channel.Rename("COPY");
    Busy busy;
    // The text form holds every letter and row; the other forms, which nobody chose,
    // say nothing of what their formats cannot hold.
    QuietMessages quiet;
    for (const CopyForm& form : copyForms) {
        // All forms share one buffer and one channel, and each pass ends with the writer's Close;
        // so the buffer is emptied and bound to the channel again before the next form.
        buffer.Adjust(0);
        channel.SetData(&buffer);
        // A kind that has no writer is passed over, and the remaining forms still reach the
        // clipboard.
        if (!ExportProcessor(form.kind, &channel, TRUE, FALSE)) continue;
        const char* bytes = static_cast<const char*>(buffer.Data());
        size_t n = static_cast<size_t>(buffer.Count());
        // Only the text form gets its line ends converted; the others are handed over byte for
        // byte as their writers made them, with the length given.
        if (form.format == ClipText) {
            std::string text = WithCRLF(bytes, n);
            theAppl->ClipboardPutText(text.c_str(), static_cast<long>(text.size()));
        } else {
            theAppl->ClipboardPutData(form.format, bytes, static_cast<long>(n));
        }
    }
    theAppl->ClipboardClose();
}

// Whatever the kind, the result goes to the clipboard as text with converted line ends. Messages
// are not silenced here, unlike in the copy of all forms.
void EExportDocument::DoCopyToClip(long kind) {
    if (!theAppl || !theAppl->ClipboardOpen(1)) return;
    ETempHandle buffer(1);
    MEMORYUNIT channel;
    channel.Rename("COPY");
    channel.SetData(&buffer);
    Busy busy;
    if (ExportProcessor(kind, &channel, TRUE, FALSE)) {
        std::string text =
            WithCRLF(static_cast<const char*>(buffer.Data()), static_cast<size_t>(buffer.Count()));
        theAppl->ClipboardPutText(text.c_str(), static_cast<long>(text.size()));
    }
    theAppl->ClipboardClose();
}

// A kind is listed only if a writer can be made for it. The caller's array needs room for each
// kind listed and the closing 0; Export passes ExportKindCount + 1 entries.
void EExportDocument::ExportKinds(long* kinds) {
    long n = 0;
    for (const long* kind = OfferedKinds(OfferExport); *kind; ++kind)
        if (GetExportWriter(*kind)) kinds[n++] = *kind;
    kinds[n] = 0;
}

long EExportDocument::LastExportKind() {
    return DialogAnswers().exportKind;
}

LOGICAL EExportDocument::Export(const char* prompt, std::string* written) {
    long kinds[ExportKindCount + 1];
    ExportKinds(kinds);
    if (!kinds[0]) return FALSE;
    // Only the name is taken from the panel: the file is written when the export is
    // whole, so a failed export leaves the old file as it was.
    FileTypeHandler types;
    // The kind last chosen is shown first; the others keep their order.
    types.SetupInOrder(kinds, DialogAnswers().exportKind);
    EFileDialog dialog(UnitWrite | UnitCreate, "", prompt, &types);
    dialog.DoFileDialog();
    if (!dialog.IsAccepted()) return FALSE;
    types.ReadType(dialog.ChosenType());
    long kind = FDialogSelectedType();
    // Remembered before the questions below, so a kind chosen in an export that is then cancelled
    // is still shown first next time.
    DialogAnswers().exportKind = kind;
    char path[FilePathSize];
    types.NameForChosenType(dialog.Path(), path);
    // The panel asked about the name it was given; one that took the kind's extension
    // since is asked about here.
    std::error_code unused;
    // With an error code exists does not throw; a path that cannot be examined counts as absent
    // and raises no question.
    if (std::strcmp(path, dialog.Path()) != 0 && std::filesystem::exists(path, unused) &&
        !YesNoBox(ReplaceFileQuestion, FALSE))
        return FALSE;
    LOGICAL selectionOnly = SelectionCount() > 0 ? (YesNoBox("Selection Only?", TRUE) ? TRUE : FALSE) : FALSE;
    FileChangeInfo(path, kind);
    // TRUE from here on means only that the user did not cancel: a failed export returns it too,
    // and written is then left as the caller passed it.
    if (ExportToSelectedFile(path, kind, selectionOnly) && written) *written = path;
    return TRUE;
}

LOGICAL EExportDocument::ExportToSelectedFile(const char* path, long kind, LOGICAL selectionOnly) {
    ETempHandle buffer(1);
    MEMORYUNIT channel;
    channel.Rename("EXPORT");
    channel.SetData(&buffer);
    // The file holds the writer's line ends: a line break inside a cell and every DIF
    // line end one line feed.
    channel.KeepLineFeeds();
    // An HTML file is a whole page that says its text is UTF-8, around the one table.
    bool page = kind == HtmlKind;
    if (page) {
        char shown[WindowTitleSize];
        GetTitle(shown);
        std::string start = HtmlPageStart(shown);
        buffer.AddData(start.data(), static_cast<long>(start.size()));
    }
    // The target path has not been opened yet, so a kind without a writer leaves an existing file
    // alone.
    if (!ExportProcessor(kind, &channel, selectionOnly, FALSE)) return FALSE;
    if (page) buffer.AddData(HtmlPageEnd, static_cast<long>(std::strlen(HtmlPageEnd)));
    CheckedSave save;
    // The steps stop at the first failure, so Commit is reached only after the file was opened and
    // every byte written; the alert then gives the reason that save holds.
    if (!save.Open(path, FormatIsBinary(kind)) ||
        !save.Write(buffer.Data(), static_cast<size_t>(buffer.Count())) || !save.Commit()) {
        std::string message = std::string("Can't Save ") + path + "\n" + save.Reason();
        ShowAlert(message.c_str());
        return FALSE;
    }
    return TRUE;
}

long EExportDocument::FindColumn(const char* name) {
    long fields = ExportCountFields(FALSE);
    char text[ExportTextSize];
    for (long c = 0; c < fields; ++c) {
        CELLFORMAT f;
        // Emptied for each column, so that one which writes no heading cannot match by the text of
        // the column before it.
        text[0] = 0;
        ExportColumnHeader(c, text, f);
        // A null name matches nothing, and the result is then -1.
        if (name && std::strcmp(text, name) == 0) return c;
    }
    return -1;
}
