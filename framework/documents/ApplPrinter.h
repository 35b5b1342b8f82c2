// The printer on paper. While a document prints itself nothing is drawn: every text,
// font change and rule is recorded page by page in a record stream. When the whole job
// is recorded, the platform's print runs (its print panel) and each page is drawn by
// replaying its records. Page footers are recorded in sections of their own and drawn
// in the bottom margin, below the page frame.
#pragma once

#include "documents/BasePrinter.h"
#include "documents/PrinterHost.h"

#include <cstdint>
#include <memory>
#include <vector>

// Record opcodes of the stream.
enum PrinterOpcode : int64_t {
    RecordStartPage = 1,
    RecordEndPage = 2,
    RecordText = 3,
    RecordFont = 4,
    RecordHorzLine = 5,
    RecordVertLine = 6,
    RecordStartFooter = 7,
    RecordEndFooter = 8,
};

inline constexpr const char* SelectionOnlyQuestion = "Selection Only?";
inline constexpr const char* PrintFailedText = "The document could not be printed";
inline constexpr double PrinterMargins = 36;

// The recorded pages of one job. Each record is an 8-byte opcode and its fields: 8-byte
// doubles and lengths in the machine's byte order, then the text's bytes; the stream
// lives in memory only.
class PrinterView : public PageSource {
  public:
    void Clear();
    void NewPage();
    void EndPage() { Put(RecordEndPage); }
    void StartFooter() { Put(RecordStartFooter); }
    void EndFooter() { Put(RecordEndFooter); }
    void Text(double x, double y, const char* text);
    void Font(double size, const char* family);
    void HorzLine(double from, double to, double at);
    void VertLine(double at, double from, double to);

    // Where pages are drawn: the page frame lies inside the margins; footers start
    // footerTop below the top of the paper.
    void SetPlacement(const PAGEGEOMETRY& page, double footerTop);

    long PageCount() const override { return static_cast<long>(pages.size()); }
    // The body first (texts and fonts outside footer sections, and every rule), then
    // the footers (only their texts and fonts).
    void DrawPage(long page, PageCanvas& canvas) override;
    // The opcodes of page n (from 1) in order.
    std::vector<int64_t> Opcodes(long page) const;

  private:
    void Put(int64_t word);
    void PutDouble(double value);
    void PutText(const char* text);
    void Replay(long page, PageCanvas& canvas, bool footers) const;

    std::vector<size_t> pages; // offset of each page's first record
    std::vector<unsigned char> records;
    PAGEGEOMETRY geometry;
    double footerTop = 0;
};

class ApplPrinter : public BasePrinter {
  public:
    // Over the platform's printer; none: the installed host's (and without one nothing
    // can be set up, so nothing prints).
    explicit ApplPrinter(std::unique_ptr<SpecificPrinter> platform = nullptr);
    ~ApplPrinter() override;

    LOGICAL PrintJob() override;
    LOGICAL PrinterOpenBatch() override;
    // Runs the print; FALSE when it was cancelled, or, after saying why, when it failed.
    LOGICAL PrinterCloseBatch() override;
    // The page layout panel on first use and whenever ask is TRUE; TRUE once set up.
    LOGICAL Setup(LOGICAL ask) override;
    LOGICAL PrinterOpenDoc(const char* title, PRTMODES) override;
    LOGICAL PrinterCloseDoc() override { return TRUE; }
    LOGICAL GetPrintRange() override { return TRUE; }
    LOGICAL PrinterOpenPage() override;
    LOGICAL PrinterClosePage() override;
    LOGICAL PageFeed() override;
    LOGICAL OpenLine() override;
    LOGICAL CloseLine() override;
    void PreHeader() override;
    void PostHeader() override { mode = 0; }
    void PreFooter() override;
    void PostFooter() override;
    LOGICAL TestOpen(PRTMODES) override;
    LOGICAL TestClose() override { return TRUE; }
    LOGICAL PrintString(const char* text) override;
    LOGICAL PrintVertLine(char c, VERTPOSITION position, char rule) override;
    LOGICAL PrintHorzLine(double from, double to) override;
    double HorzPosition(char c) override;
    void PlaceText(double px, double py, const char* text) override;
    double GetPageHeight() override { return pageHeight; }
    double GetPageWidth() override { return pageWidth; }
    double GetFontHeight() override;
    double StringWidth(const char* text) override;
    long FixFont() override;
    void UnfixFont(long) override;
    // A size below 1 (a font-size search that found none) keeps the current size.
    LOGICAL SetFont(const char* name, long size) override;
    LOGICAL TestFont(const char* name, long size) override;

    // Prints plain text (a text window) in the font, through the print panel.
    LOGICAL PrintPlainText(const char* text, const char* family, double size, long tabWidth);

    const PrinterView& View() const { return view; }
    SpecificPrinter* Platform() const { return platform.get(); }
    double LineHeight() const { return lineHeight; }

  private:
    void ReadPageFrame();
    LOGICAL Finish(PrintOutcome outcome, const std::string& reason);

    std::unique_ptr<SpecificPrinter> platform;
    PrinterView view;
    PAGEGEOMETRY geometry;
    double pageWidth = 540;
    double pageHeight = 720;
    double lineHeight = 0;
    long fixCount = 0;
    LOGICAL pageOpen = FALSE;
};

// The application's printer on paper.
extern ApplPrinter* hPrinter;
