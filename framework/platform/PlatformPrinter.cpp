// The printer on paper. The painter works on the whole paper (full-page mode) in device
// pixels; the program's points are scaled by resolution / 72 at each call rather than
// through the painter, so that fonts keep their point sizes on the device. Widths and
// line heights come from the printer's metrics, never the screen's; the metrics are kept
// per family and size, and with them every text width measured, since a chart measures
// the same few texts many thousands of times and each measure shapes the text anew.
#include "platform/PlatformPrinter.h"

#include "platform/FontPanel.h"
#include "platform/PlatformApplication.h"
#include "documents/PrinterHost.h"

#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QWindow>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

std::string pdfPath; // the test seam; empty: the system's printers

// The printing system's dialogs stand over the frame but are not its children: the frame
// may go (a termination signal) while one of them runs its loop on the stack.
int RunOverFrame(QDialog& dialog) {
    if (QMdiArea* area = FrameDocumentArea()) {
        dialog.winId();
        if (QWindow* handle = dialog.windowHandle())
            handle->setTransientParent(area->window()->windowHandle());
    }
    return dialog.exec();
}

constexpr const char* PageSetupTitle = "Page Setup";
// The papers a PDF file is offered on, the printer's own first when it is another.
constexpr QPageSize::PageSizeId PdfPapers[] = {QPageSize::Letter,    QPageSize::Legal, QPageSize::Tabloid,
                                               QPageSize::Executive, QPageSize::A3,    QPageSize::A4,
                                               QPageSize::A5,        QPageSize::B5};

// The page setup of a printer that writes a PDF file: its paper and orientation.
class PdfPageSetup : public QDialog {
  public:
    explicit PdfPageSetup(QPrinter& target) : printer(target) {
        setWindowTitle(QString::fromUtf8(PageSetupTitle));
        QString file = QFileInfo(printer.outputFileName()).fileName();
        QString text = file.isEmpty()
                           ? QStringLiteral("The paper of pages printed to a PDF file.")
                           : QStringLiteral("The paper of pages printed to the PDF file \"%1\".").arg(file);
        auto* purpose = new QLabel(text);
        purpose->setTextFormat(Qt::PlainText);
        QPageLayout layout = printer.pageLayout();
        FillPapers(layout.pageSize());
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Paper &size:"), papers);
        form->addRow(QStringLiteral("Orientation:"), Orientations(layout.orientation()));
        auto* whole = new QVBoxLayout(this);
        whole->addWidget(purpose);
        whole->addSpacing(purpose->fontMetrics().height() / 2);
        whole->addLayout(form);
        whole->addSpacing(purpose->fontMetrics().height());
        whole->addLayout(Buttons());
    }

    // The chosen paper and orientation given to the printer.
    void Apply() {
        auto id = static_cast<QPageSize::PageSizeId>(papers->currentData().toInt());
        printer.setPageSize(QPageSize(id));
        printer.setPageOrientation(landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

  private:
    void FillPapers(const QPageSize& current) {
        for (QPageSize::PageSizeId id : PdfPapers)
            papers->addItem(QPageSize::name(id), static_cast<int>(id));
        int shown = papers->findData(static_cast<int>(current.id()));
        if (shown < 0) {
            papers->insertItem(0, current.name(), static_cast<int>(current.id()));
            shown = 0;
        }
        papers->setCurrentIndex(shown);
    }

    QLayout* Orientations(QPageLayout::Orientation current) {
        auto* portrait = new QRadioButton(QStringLiteral("&Portrait"));
        landscape = new QRadioButton(QStringLiteral("&Landscape"));
        auto* group = new QButtonGroup(this);
        group->addButton(portrait);
        group->addButton(landscape);
        (current == QPageLayout::Landscape ? landscape : portrait)->setChecked(true);
        auto* row = new QHBoxLayout;
        row->addWidget(portrait);
        row->addWidget(landscape);
        row->addStretch();
        return row;
    }

    // OK, the default, and Cancel at the right, as in the program's other dialogs.
    QLayout* Buttons() {
        auto* ok = new QPushButton(QStringLiteral("OK"));
        auto* cancel = new QPushButton(QStringLiteral("Cancel"));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(ok);
        row->addWidget(cancel);
        return row;
    }

    QPrinter& printer;
    QComboBox* papers = new QComboBox(this);
    QRadioButton* landscape = nullptr;
};

// The font of a name with its style (the printer font's) at a size.
QFont PointFont(const char* name, double size) {
    QFont font = NamedFont(name);
    font.setPointSizeF(size > 0 ? size : 1);
    return font;
}

// Texts laid out (shaped) once per family and size and drawn as often as they recur, for
// one print: a chart draws the same few texts on every line, and drawing a text by itself
// shapes it anew each time.
using TEXTLAYOUTS =
    std::map<std::pair<std::string, double>, std::unordered_map<std::string, std::unique_ptr<QTextLayout>>>;

class QtPageCanvas : public PageCanvas {
  public:
    QtPageCanvas(QPainter& target, double pixelsPerPoint, TEXTLAYOUTS& laidOut)
        : painter(target), scale(pixelsPerPoint), layouts(laidOut) {
        painter.setPen(QPen(Qt::black, scale));
        SetFont("Helvetica", 12);
    }

    void SetFont(const char* family, double size) override {
        QFont font = PointFont(family, size);
        painter.setFont(font);
        ascent = QFontMetricsF(font, painter.device()).ascent();
        fontLayouts = &layouts[std::make_pair(std::string(family ? family : ""), size)];
    }

    void DrawText(double x, double top, const char* text, size_t length) override {
        QPointF baseline(x * scale, top * scale + ascent);
        std::string key(text, length);
        // A line break would start another line of the layout; such a text is drawn as is.
        if (key.find_first_of("\r\n") != std::string::npos) {
            painter.drawText(baseline, QString::fromUtf8(text, static_cast<qsizetype>(length)));
            return;
        }
        auto [entry, fresh] = fontLayouts->try_emplace(std::move(key));
        if (fresh) entry->second = LaidOut(QString::fromUtf8(text, static_cast<qsizetype>(length)));
        const QTextLayout& layout = *entry->second;
        layout.draw(&painter, baseline - QPointF(0, layout.lineAt(0).ascent()));
    }

    void DrawLine(double x1, double y1, double x2, double y2) override {
        painter.drawLine(QPointF(x1 * scale, y1 * scale), QPointF(x2 * scale, y2 * scale));
    }

  private:
    // The text as one line in the painter's font and direction, on the printer, as the
    // painter lays out a text it draws by itself.
    std::unique_ptr<QTextLayout> LaidOut(const QString& text) const {
        auto layout = std::make_unique<QTextLayout>(text, painter.font(), painter.device());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(painter.layoutDirection());
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
        return layout;
    }

    QPainter& painter;
    double scale;
    double ascent = 0;
    TEXTLAYOUTS& layouts;
    std::unordered_map<std::string, std::unique_ptr<QTextLayout>>* fontLayouts = nullptr;
};

class QtPrinter : public SpecificPrinter {
  public:
    QtPrinter() : printer(QPrinter::HighResolution), toPdf(!pdfPath.empty()) {
        printer.setFullPage(true);
        if (toPdf) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdfPath));
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setPageOrientation(QPageLayout::Portrait);
        }
        SetMargins(36);
    }

    LOGICAL PageLayout() override {
        if (toPdf) return TRUE;
        LOGICAL accepted = RunPageSetup(printer) ? TRUE : FALSE;
        measures.clear();
        return accepted;
    }

    void SetMargins(double points) override {
        QPageLayout layout = printer.pageLayout();
        layout.setUnits(QPageLayout::Point);
        layout.setMargins(QMarginsF(points, points, points, points));
        printer.setPageLayout(layout);
    }

    PAGEGEOMETRY Geometry() const override {
        QPageLayout layout = printer.pageLayout();
        layout.setUnits(QPageLayout::Point);
        QRectF paper = layout.fullRect(QPageLayout::Point);
        QMarginsF margins = layout.margins();
        QMarginsF minimum = layout.minimumMargins();
        PAGEGEOMETRY page;
        page.paperWidth = paper.width();
        page.paperHeight = paper.height();
        page.left = margins.left();
        page.top = margins.top();
        page.right = margins.right();
        page.bottom = margins.bottom();
        page.printableLeft = minimum.left();
        page.printableTop = minimum.top();
        page.printableRight = paper.width() - minimum.right();
        page.printableBottom = paper.height() - minimum.bottom();
        return page;
    }

    double TextWidth(const char* family, double size, const char* text) override {
        FontMeasure& measure = Measure(family, size);
        auto [width, fresh] = measure.widths.try_emplace(text, 0.0);
        if (fresh)
            width->second = measure.metrics.horizontalAdvance(QString::fromUtf8(text)) / PixelsPerPoint();
        return width->second;
    }

    double LineHeight(const char* family, double size) override {
        return Measure(family, size).metrics.lineSpacing() / PixelsPerPoint();
    }

    PrintOutcome Print(PageSource& pages, std::string& reason) override {
        long count = pages.PageCount();
        long first = 1;
        long last = count;
        if (!AskPrinter(count, first, last)) return PrintOutcome::Cancelled;
        QPainter painter;
        if (!Begin(painter, reason)) return PrintOutcome::Failed;
        TEXTLAYOUTS layouts;
        for (long page = first; page <= last; ++page) {
            if (page > first && !printer.newPage()) return Abandon(painter, reason);
            QtPageCanvas canvas(painter, PixelsPerPoint(), layouts);
            pages.DrawPage(page, canvas);
        }
        return End(painter, reason);
    }

    PrintOutcome PrintText(const char* text, const char* family, double size, long tabWidth,
                           std::string& reason) override {
        const double scale = PixelsPerPoint();
        PAGEGEOMETRY page = Geometry();
        QSizeF body((page.paperWidth - page.left - page.right) * scale,
                    (page.paperHeight - page.top - page.bottom) * scale);
        QTextDocument document;
        document.documentLayout()->setPaintDevice(&printer);
        QFont font = PointFont(family, size);
        document.setDefaultFont(font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTabStopDistance(
            QFontMetricsF(font, &printer)
                .horizontalAdvance(QString(static_cast<int>(tabWidth), QLatin1Char(' '))));
        document.setDefaultTextOption(option);
        document.setDocumentMargin(0);
        document.setPlainText(QString::fromUtf8(text));
        document.setPageSize(body);
        long count = document.pageCount();
        long first = 1;
        long last = count;
        if (!AskPrinter(count, first, last)) return PrintOutcome::Cancelled;
        QPainter painter;
        if (!Begin(painter, reason)) return PrintOutcome::Failed;
        for (long n = first; n <= last; ++n) {
            if (n > first && !printer.newPage()) return Abandon(painter, reason);
            painter.save();
            double offset = static_cast<double>(n - 1) * body.height();
            painter.translate(page.left * scale, page.top * scale - offset);
            document.drawContents(&painter, QRectF(QPointF(0, offset), body));
            painter.restore();
        }
        return End(painter, reason);
    }

  private:
    double PixelsPerPoint() const { return printer.resolution() / 72.0; }

    // The printer's metrics of one family and size, and the widths measured with them.
    struct FontMeasure {
        QFontMetricsF metrics;
        std::unordered_map<std::string, double> widths;
    };

    FontMeasure& Measure(const char* family, double size) {
        auto key = std::make_pair(std::string(family ? family : ""), size);
        auto found = measures.find(key);
        if (found == measures.end())
            found = measures.emplace(key, FontMeasure{QFontMetricsF(PointFont(family, size), &printer), {}})
                        .first;
        return found->second;
    }

    // The print dialog with the pages to choose from; FALSE when it is cancelled.
    bool AskPrinter(long count, long& first, long& last) {
        if (toPdf) return true;
        QPrintDialog dialog(&printer);
        dialog.setMinMax(1, static_cast<int>(count));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        if (RunOverFrame(dialog) != QDialog::Accepted) return false;
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            first = std::max(1L, static_cast<long>(printer.fromPage()));
            last = std::min(count, static_cast<long>(printer.toPage()));
        }
        return first <= last;
    }

    bool Begin(QPainter& painter, std::string& reason) {
        if (toPdf) printer.setOutputFileName(QString::fromStdString(pdfPath));
        if (painter.begin(&printer)) return true;
        reason = toPdf ? "cannot write " + pdfPath : "the printer cannot be opened";
        return false;
    }

    PrintOutcome Abandon(QPainter& painter, std::string& reason) {
        printer.abort();
        painter.end();
        reason = "the printer refused a new page";
        return PrintOutcome::Failed;
    }

    PrintOutcome End(QPainter& painter, std::string& reason) {
        if (painter.end()) return PrintOutcome::Printed;
        reason = "the pages could not be written";
        return PrintOutcome::Failed;
    }

    QPrinter printer;
    bool toPdf;
    std::map<std::pair<std::string, double>, FontMeasure> measures;
};

class QtPrinterHost : public PrinterHost {
  public:
    std::unique_ptr<SpecificPrinter> MakePrinter() override { return std::make_unique<QtPrinter>(); }
};

} // namespace

bool RunPageSetup(QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        QPageSetupDialog dialog(&printer);
        dialog.setWindowTitle(QString::fromUtf8(PageSetupTitle));
        return RunOverFrame(dialog) == QDialog::Accepted;
    }
    PdfPageSetup dialog(printer);
    if (RunOverFrame(dialog) != QDialog::Accepted) return false;
    dialog.Apply();
    return true;
}

PrinterHost* PlatformPrinterHost() {
    static QtPrinterHost host;
    return &host;
}

void PrintToPdf(const char* path) {
    pdfPath = path ? path : "";
}
