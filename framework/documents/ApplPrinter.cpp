// The printer on paper: recording pages as a record stream, replaying them through the
// platform's canvas, and the platform's page layout and print panels.
#include "documents/ApplPrinter.h"

#include "documents/EPrinterJob.h"
#include "base/Services.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Text, fonts and rules are appended to the byte stream in PrinterView with coordinates relative
// to the page frame or the footer's start, and become strokes on a canvas only in Replay. A job
// runs as PrinterOpenBatch, PrintJob, PrinterCloseBatch: the first settles margins and frame, the
// second has the job record its pages, the last fixes the placement and hands the view to the
// platform. The fields carry no tags, so Replay and Opcodes must read them exactly as the
// recording methods wrote them. Position, line and mode are state shared with BasePrinter.
ApplPrinter* hPrinter = nullptr;

namespace {

PrinterHost* printerHost = nullptr;

constexpr const char* DocumentFont = "Monaco";
constexpr long DocumentFontSize = 9;
constexpr long FooterFontSize = 8;

} // namespace

// Only the pointer is kept. A printer made without a platform asks for the host once, in its
// constructor, so a host installed later does not reach it.
void InstallPrinterHost(PrinterHost* host) {
    printerHost = host;
}

PrinterHost* ThePrinterHost() {
    return printerHost;
}

// ---------------------------------------------------------------- the record stream

void PrinterView::Clear() {
    pages.clear();
    records.clear();
}

// Copied byte by byte because a word can start at any offset: after a text of 5 bytes the next
// record is not aligned to 8.
void PrinterView::Put(int64_t word) {
    unsigned char bytes[sizeof word];
    std::memcpy(bytes, &word, sizeof word);
    records.insert(records.end(), bytes, bytes + sizeof word);
}

void PrinterView::PutDouble(double value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    records.insert(records.end(), bytes, bytes + sizeof value);
}

// The length goes first since no terminator is stored. Null is recorded as length 0 with an empty
// range and reads back as an empty string.
void PrinterView::PutText(const char* text) {
    size_t length = text ? std::strlen(text) : 0;
    Put(static_cast<int64_t>(length));
    records.insert(records.end(), text, text + length);
}

void PrinterView::NewPage() {
    // Taken before the opcode is written, so the offset points at the page's RecordStartPage.
    pages.push_back(records.size());
    Put(RecordStartPage);
}

void PrinterView::Text(double x, double y, const char* text) {
    Put(RecordText);
    PutDouble(x);
    PutDouble(y);
    PutText(text);
}

void PrinterView::Font(double size, const char* family) {
    Put(RecordFont);
    PutDouble(size);
    PutText(family);
}

void PrinterView::HorzLine(double from, double to, double at) {
    Put(RecordHorzLine);
    PutDouble(from);
    PutDouble(to);
    PutDouble(at);
}

// The fixed coordinate comes first here but last in HorzLine; Replay reads each in its own order,
// so both sides have to change together.
void PrinterView::VertLine(double at, double from, double to) {
    Put(RecordVertLine);
    PutDouble(at);
    PutDouble(from);
    PutDouble(to);
}

// Placement is added while drawing, so it can be set after recording but must be set before. With
// a top margin of 36, body text recorded at y 20 is drawn at 56.
void PrinterView::SetPlacement(const PAGEGEOMETRY& page, double footerStart) {
    geometry = page;
    footerTop = footerStart;
}

namespace {

// Reads the records of one page in order.
class RecordReader {
  public:
    RecordReader(const std::vector<unsigned char>& stream, size_t start) : records(stream), at(start) {}
    bool More() const { return at + sizeof(int64_t) <= records.size(); }
    int64_t Word() {
        int64_t word = 0;
        Take(&word, sizeof word);
        return word;
    }
    double Double() {
        double value = 0;
        Take(&value, sizeof value);
        return value;
    }
    std::string Text() {
        auto length = static_cast<size_t>(Word());
        // A length beyond the end is cut to the bytes left: 100 with 12 remaining gives 12. A
        // negative one becomes a huge size_t and is cut likewise.
        length = std::min(length, records.size() - std::min(at, records.size()));
        std::string text(reinterpret_cast<const char*>(records.data() + at), length);
        at += length;
        return text;
    }

  private:
    // A short read leaves the caller's zero in place and moves to the end, so More turns FALSE and
    // the reading loops finish.
    void Take(void* out, size_t n) {
        if (at + n > records.size()) {
            at = records.size();
            return;
        }
        std::memcpy(out, records.data() + at, n);
        at += n;
    }
    const std::vector<unsigned char>& records;
    size_t at;
};

// The vertical rules of a page, drawn once the rest of the page is: a chart puts a short
// rule between its cells on every line, each one meeting the one on the line above, and
// one line per column is far less to write than one per cell.
class VerticalRules {
  public:
    explicit VerticalRules(PageCanvas& target) : canvas(target) {}
    // Runs as Replay returns, so the canvas must still be usable then.
    ~VerticalRules() {
        for (const RULE& r : rules)
            canvas.DrawLine(r.at, r.from, r.at, r.to);
    }
    // A rule that meets the last one in its column lengthens it.
    void Add(double at, double from, double to) {
        if (from > to) std::swap(from, to);
        for (auto r = rules.rbegin(); r != rules.rend(); ++r) {
            // Columns match by exact equality; an x that differs only by rounding starts a rule of
            // its own.
            if (r->at != at) continue;
            // Only the newest rule of the column is tried. After 100 to 112, adding 112 to 124
            // gives 100 to 124, while 150 to 162 leaves a gap and becomes a second rule.
            if (from > r->to + Touching || to < r->from - Touching) break;
            r->from = std::min(r->from, from);
            r->to = std::max(r->to, to);
            return;
        }
        rules.push_back(RULE{at, from, to});
    }

  private:
    // Rules this close meet on paper: a thousandth of a point.
    static constexpr double Touching = 0.001;
    struct RULE {
        double at, from, to;
    };
    PageCanvas& canvas;
    std::vector<RULE> rules;
};

} // namespace

void PrinterView::Replay(long page, PageCanvas& canvas, bool footers) const {
    if (page < 1 || page > PageCount()) return;
    RecordReader in(records, pages[static_cast<size_t>(page - 1)]);
    const double left = geometry.left;
    const double top = geometry.top;
    VerticalRules verticals(canvas);
    bool inFooter = false;
    while (in.More()) {
        int64_t opcode = in.Word();
        // Pages lie back to back in the stream, so this opcode, recorded by PageFeed, is what
        // keeps the walk out of the next page.
        if (opcode == RecordEndPage) break;
        switch (opcode) {
        case RecordStartFooter:
            inFooter = true;
            break;
        case RecordEndFooter:
            inFooter = false;
            break;
        case RecordText: {
            // The fields are read before the section test, since any left unread would be taken
            // for the next opcode.
            double x = in.Double();
            double y = in.Double();
            std::string text = in.Text();
            if (inFooter != footers) break;
            if (footers)
                canvas.DrawText(x + left, y + footerTop, text.data(), text.size());
            else
                canvas.DrawText(x + left, y + top, text.data(), text.size());
            break;
        }
        case RecordFont: {
            double size = in.Double();
            std::string family = in.Text();
            // A font takes effect only in the pass for its own section, so a size set inside a
            // footer never reaches the body, nor a body font the footer.
            if (inFooter == footers) canvas.SetFont(family.c_str(), size);
            break;
        }
        case RecordHorzLine: {
            double from = in.Double();
            double to = in.Double();
            double at = in.Double();
            // Rules belong to the body, wherever they were recorded.
            if (!footers) canvas.DrawLine(from + left, at + top, to + left, at + top);
            break;
        }
        case RecordVertLine: {
            double at = in.Double();
            double from = in.Double();
            double to = in.Double();
            if (!footers) verticals.Add(at + left, from + top, to + top);
            break;
        }
        default:
            break;
        }
    }
}

void PrinterView::DrawPage(long page, PageCanvas& canvas) {
    Replay(page, canvas, false);
    Replay(page, canvas, true);
}

// A page with one text in its opening font answers 1, 4, 3, 2. Fields are skipped in step with
// Replay; a page out of range answers an empty list.
std::vector<int64_t> PrinterView::Opcodes(long page) const {
    std::vector<int64_t> opcodes;
    if (page < 1 || page > PageCount()) return opcodes;
    RecordReader in(records, pages[static_cast<size_t>(page - 1)]);
    while (in.More()) {
        int64_t opcode = in.Word();
        opcodes.push_back(opcode);
        if (opcode == RecordEndPage) break;
        switch (opcode) {
        case RecordText:
            in.Double();
            in.Double();
            in.Text();
            break;
        case RecordFont:
            in.Double();
            in.Text();
            break;
        case RecordHorzLine:
        case RecordVertLine:
            in.Double();
            in.Double();
            in.Double();
            break;
        default:
            break;
        }
    }
    return opcodes;
}

// ---------------------------------------------------------------- the printer

ApplPrinter::ApplPrinter(std::unique_ptr<SpecificPrinter> specific) : platform(std::move(specific)) {
    if (!platform && printerHost) platform = printerHost->MakePrinter();
    SetFont(DocumentFont, DocumentFontSize);
}

ApplPrinter::~ApplPrinter() {
    // Another printer may have become hPrinter since, so it is cleared only while it points here.
    if (hPrinter == this) hPrinter = nullptr;
}

// Letter paper of 612 by 792 points with margins of 36 gives a frame of 540 by 720. It has to run
// again after each margin change.
void ApplPrinter::ReadPageFrame() {
    if (platform) geometry = platform->Geometry();
    pageWidth = geometry.paperWidth - geometry.left - geometry.right;
    pageHeight = geometry.paperHeight - geometry.top - geometry.bottom;
}

LOGICAL ApplPrinter::Setup(LOGICAL ask) {
    if (!ask && setUp) return TRUE;
    if (!platform) return FALSE;
    // The panel's Cancel keeps the layout there was; the printer is set up either way.
    platform->PageLayout();
    // Pages recorded so far were laid out for the earlier frame, so they are dropped.
    view.Clear();
    ReadPageFrame();
    setUp = TRUE;
    return TRUE;
}

LOGICAL ApplPrinter::PrinterOpenBatch() {
    if (!Setup(FALSE)) return FALSE;
    // A batch prints its own pages only, never those of the job before it.
    view.Clear();
    // Setup answers TRUE only when there is a platform, so the pointer is valid from here on.
    platform->SetMargins(PrinterMargins);
    ReadPageFrame();
    if (job && job->SelectionOffered()) job->SetSelectionOnly(YesNoBox(SelectionOnlyQuestion, TRUE));
    return TRUE;
}

LOGICAL ApplPrinter::PrintJob() {
    // Cleared here too, so that a second PrintJob replaces the recorded pages instead of adding to
    // them.
    view.Clear();
    return job ? job->Print() : FALSE;
}

LOGICAL ApplPrinter::Finish(PrintOutcome outcome, const std::string& reason) {
    if (outcome == PrintOutcome::Printed) return TRUE;
    if (outcome == PrintOutcome::Failed) {
        std::string text = std::string(PrintFailedText) + (reason.empty() ? "." : " (" + reason + ").");
        ShowAlert(text.c_str());
    }
    return FALSE;
}

LOGICAL ApplPrinter::PrinterCloseBatch() {
    if (!platform || view.PageCount() == 0) return FALSE;
    ReadPageFrame();
    // Footer lines sit in the bottom margin, in its middle where the printer can mark.
    double frameBottom = geometry.paperHeight - geometry.bottom;
    // With paper 792 high, a bottom margin of 36 and a footer line of 10, the frame ends at 756
    // and the footer is centred at 769. If the printer marks only down to 774 it moves up to 764,
    // but never above 756. Without a measured footer the height counts as 8.
    double height = footerLineHeight > 0 ? footerLineHeight : FooterFontSize;
    double footerTop = frameBottom + std::max(0.0, (geometry.bottom - height) / 2);
    footerTop = std::max(frameBottom, std::min(footerTop, geometry.printableBottom - height));
    view.SetPlacement(geometry, footerTop);
    std::string reason;
    return Finish(platform->Print(view, reason), reason);
}

// The text goes straight to the platform; the record stream is neither used nor changed.
LOGICAL ApplPrinter::PrintPlainText(const char* text, const char* family, double size, long tabWidth) {
    if (!Setup(FALSE)) return FALSE;
    platform->SetMargins(PrinterMargins);
    std::string reason;
    return Finish(platform->PrintText(text ? text : "", family, size, tabWidth, reason), reason);
}

LOGICAL ApplPrinter::PrinterOpenDoc(const char*, PRTMODES) {
    SetFont(DocumentFont, DocumentFontSize);
    fixCount = 0;
    pageOpen = FALSE;
    return TRUE;
}

LOGICAL ApplPrinter::PrinterOpenPage() {
    view.NewPage();
    pageOpen = TRUE;
    // Each page records its font anew, because pages are replayed singly and inherit nothing from
    // the one before.
    view.Font(fontSize, fontName);
    ReadPageFrame();
    long token = FixFont();
    lineHeight = GetFontHeight();
    line = 0;
    UnfixFont(token);
    rightEdge = pageWidth;
    // Whole lines only: 720 points at a height of 11 hold 65. A height of 0 answers 0 instead of
    // dividing by it.
    linesPerPage = lineHeight > 0 ? static_cast<long>(pageHeight / lineHeight) : 0;
    return TRUE;
}

LOGICAL ApplPrinter::PrinterClosePage() {
    return PageFeed();
}

LOGICAL ApplPrinter::PageFeed() {
    view.EndPage();
    // Until the next page opens, SetFont records nothing and PlaceText drops its text.
    pageOpen = FALSE;
    return TRUE;
}

LOGICAL ApplPrinter::OpenLine() {
    FixFont();
    x = 0;
    // OpenPendingLine raises line only after this call, so the count is still from 0: the third
    // line, 11 high, lies at 22.
    y = line * lineHeight;
    return TRUE;
}

LOGICAL ApplPrinter::CloseLine() {
    UnfixFont(0);
    return TRUE;
}

void ApplPrinter::PreHeader() {
    x = 0;
    y = 0;
    mode = 1;
    long token = FixFont();
    lineHeight = GetFontHeight();
    UnfixFont(token);
    line = 0;
    pagePending = FALSE;
}

void ApplPrinter::PreFooter() {
    // The footer's line height at its 8 points places the footer in the margin.
    double remembered = fontSize;
    // Set directly and not through SetFont, which would write font records just for measuring.
    fontSize = FooterFontSize;
    footerLineHeight = GetFontHeight();
    fontSize = remembered;
    view.StartFooter();
    pagePending = FALSE;
    x = 0;
    y = 0;
    mode = 2;
}

void ApplPrinter::PostFooter() {
    view.EndFooter();
    mode = 0;
}

LOGICAL ApplPrinter::TestOpen(PRTMODES) {
    if (!Setup(FALSE)) return FALSE;
    fixCount = 0;
    return TRUE;
}

LOGICAL ApplPrinter::PrintString(const char* text) {
    PlaceText(x, y, text);
    // x moves on even when PlaceText recorded nothing, so the layout is the same on excluded
    // pages.
    x += StringWidth(text);
    return TRUE;
}

LOGICAL ApplPrinter::PrintVertLine(char c, VERTPOSITION position, char rule) {
    if (pagePending && mode != 1) StartPrintPage();
    if (linePending) OpenPendingLine();
    char character[2] = {c, 0};
    double w = StringWidth(character);
    if (rule == '|' && pageIncluded) {
        double h = lineHeight;
        // With h 12 and y 24, a position with bit 0 set spans 18 to 36, any other 24 to 42. The
        // extra half line reaches the middle of the neighbouring line, the height at which
        // PrintHorzLine draws there, so the rules join.
        if (position & 1)
            view.VertLine(x + w / 2, y - h / 2, y + h);
        else
            view.VertLine(x + w / 2, y, y + 1.5 * h);
    }
    x += w;
    return TRUE;
}

LOGICAL ApplPrinter::PrintHorzLine(double from, double to) {
    if (pagePending && mode != 1) StartPrintPage();
    if (linePending) OpenPendingLine();
    if (pageIncluded) view.HorzLine(from, to, y + lineHeight / 2);
    x = to;
    return TRUE;
}

double ApplPrinter::HorzPosition(char c) {
    if (c == 0) return x;
    char character[2] = {c, 0};
    // The centre of the character, just where PrintVertLine puts its rule, so a horizontal rule
    // can end on a vertical one.
    return x + StringWidth(character) / 2;
}

void ApplPrinter::PlaceText(double px, double py, const char* text) {
    if (!pageIncluded || !pageOpen || !text) return;
    view.Text(px, py, text);
}

double ApplPrinter::GetFontHeight() {
    long token = FixFont();
    double height = platform ? platform->LineHeight(fontName, fontSize) : fontSize;
    UnfixFont(token);
    return height;
}

double ApplPrinter::StringWidth(const char* text) {
    long token = FixFont();
    double width = platform && text ? platform->TextWidth(fontName, fontSize, text) : 0;
    UnfixFont(token);
    return width;
}

long ApplPrinter::FixFont() {
    // The platform keeps a measuring font per family and size, so fixing only counts.
    return ++fixCount == 1 ? 1 : 0;
}

void ApplPrinter::UnfixFont(long) {
    // The token is ignored, as CloseLine passes 0 for the fix made in OpenLine; the count stops at
    // 0.
    if (fixCount > 0) --fixCount;
}

LOGICAL ApplPrinter::SetFont(const char* name, long size) {
    BasePrinter::SetFont(name, size >= 1 ? size : static_cast<long>(fontSize));
    // With no page open only the state changes, and PrinterOpenPage records it later.
    if (pageOpen) view.Font(fontSize, fontName);
    return TRUE;
}

// Like SetFont but without a record, so FindFontSize can try many sizes and leave no trace in the
// stream.
LOGICAL ApplPrinter::TestFont(const char* name, long size) {
    BasePrinter::SetFont(name, size >= 1 ? size : static_cast<long>(fontSize));
    return TRUE;
}
