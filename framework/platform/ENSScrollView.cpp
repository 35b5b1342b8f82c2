// The scroll area that hosts an event zone, with its backing image.
#include "platform/ENSScrollView.h"

#include "views/ClipScroll.h"
#include "shell/CommandScope.h"
#include "views/EEventZone.h"
#include "platform/KeyMapping.h"
#include "shell/InputKeys.h"
#include "platform/PlatformWindow.h"
#include "views/StdDocZone.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QGlyphRun>
#include <QPainter>
#include <QScrollBar>
#include <QStringDecoder>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// How often a drag held past an edge of a view is repeated, so that the view keeps
// scrolling while the mouse rests there.
constexpr int DragRepeatMilliseconds = 50;

// The tolerance absorbs rounding in products such as 8 * 1.25 = 10; 10 * 1.25 = 12.5 is half a
// pixel away and fails.
bool IsWhole(double v) {
    return std::fabs(v - std::round(v)) < 1e-6;
}

// UTF-8 as the platform's text; bytes that are not UTF-8 read as Latin 1.
QString Decode(const char* text, size_t length) {
    QByteArrayView bytes(text, static_cast<qsizetype>(length));
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The bytes are converted only when the result becomes a QString, so hasError says nothing
    // useful before this line. A lone byte E9, for instance, fails here and is then read as Latin
    // 1.
    QString result = decoder.decode(bytes);
    return decoder.hasError() ? QString::fromLatin1(bytes) : result;
}

// Moves the device pixels of source to destination within the image; both lie inside.
void MovePixels(QImage& image, QRect source, QPoint destination) {
    QRect target(destination, source.size());
    QRect bounds = image.rect();
    // The row pointers below are not bounds-checked, so an area that is empty or reaches outside
    // the image is not moved at all.
    if (!bounds.contains(source) || !bounds.contains(target) || source.isEmpty()) return;
    // Four bytes a pixel, which holds for the ARGB32 format that MakeImage chooses; another depth
    // would need a change here and in the row offsets.
    const qsizetype bytes = static_cast<qsizetype>(source.width()) * 4;
    auto row = [&](int i) {
        std::memmove(image.scanLine(target.y() + i) + static_cast<qsizetype>(target.x()) * 4,
                     image.constScanLine(source.y() + i) + static_cast<qsizetype>(source.x()) * 4,
                     static_cast<size_t>(bytes));
    };
    // Source and target may overlap, so rows are copied in the order that reads each one before it
    // is overwritten. Moving rows 20 to 99 up to 0 starts at the top; moving rows 0 to 79 down to
    // 20 starts with row 79. Overlap within a row is left to memmove.
    if (target.y() <= source.y())
        for (int i = 0; i < source.height(); ++i)
            row(i);
    else
        for (int i = source.height() - 1; i >= 0; --i)
            row(i);
}

} // namespace

// QFontMetricsF has no default constructor, hence the placeholder font; FontChanged replaces it at
// once and fills the glyph table.
ENSScrollView::ENSScrollView(QWidget* parent) : QAbstractScrollArea(parent), metrics(QFont()) {
    FontChanged();
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Qt need not erase the viewport before a paint, because paintEvent covers it with the backing
    // image.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        int direction = bar == horizontalScrollBar() ? HorizontalDirection : VerticalDirection;
        // The signal arrives after the slider position has changed but before the bar takes it as
        // its value, which is the moment when ConstrainBar can still correct it.
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, direction](int action) {
            if (action != QAbstractSlider::SliderNoAction) ConstrainBar(direction);
        });
    }
    dragRepeat.setInterval(DragRepeatMilliseconds);
    connect(&dragRepeat, &QTimer::timeout, this, [this] { RepeatDrag(); });
}

// During a redraw the painter is a local of RedrawNow and must not be deleted here. Otherwise it
// goes in the destructor's body, while the image it paints on still exists.
ENSScrollView::~ENSScrollView() {
    // A view deleted while drawing outside a redraw still owns its painter.
    if (painter && !inRedraw) delete painter;
}

// The zone is called through here, so that each delivery runs as an entry of the right kind: a
// command for mouse and keys outside dialogs, a callback for everything else. Deliveries test
// documentView again inside, since it may have been detached by the time they run.
void ENSScrollView::Notify(bool command, const std::function<void()>& delivery) {
    EntryKind kind = EntryKind::Callback;
    if (command) {
        // Input to a view of a dialog belongs to that dialog, which runs inside the
        // command that opened it (a scripted run shows it without making it modal).
        QWidget* modal = QApplication::activeModalWidget();
        bool inDialog = (modal && modal->isAncestorOf(this)) || qobject_cast<QDialog*>(window());
        kind = inDialog ? EntryKind::Callback : EntryKind::Command;
    }
    RunEntry(kind, delivery);
}

// While no view is installed, inFlux keeps MoveOrigin and resizeEvent from reporting changes. A
// drag being repeated belongs to the former view and stops with it.
void ENSScrollView::SetDocumentView(StdDocZone* view) {
    documentView = view;
    inFlux = view == nullptr;
    dragRepeat.stop();
    Invalidate(nullptr);
}

void ENSScrollView::SetPreferredSize(QSize size) {
    preferred = size;
    updateGeometry();
}

QSize ENSScrollView::sizeHint() const {
    // A QSize that was never set is invalid, so without SetPreferredSize the scroll area's own
    // hint applies.
    return preferred.isValid() ? preferred : QAbstractScrollArea::sizeHint();
}

// In document coordinates: with the origin at (0, 100), a viewport 200 by 80 shows y from 100 to
// 180.
CGRect ENSScrollView::VisibleRect() const {
    QSize size = viewport()->size();
    return CGRect{double(origin.x()), double(origin.y()), double(size.width()), double(size.height())};
}

void ENSScrollView::SetDocumentExtent(int direction, double size) {
    extent[direction == HorizontalDirection ? 0 : 1] = size;
    UpdateBars();
}

// Amounts below 1 stand for no choice: UpdateBars then uses a line step of 1 and a page as large
// as the visible part.
void ENSScrollView::SetScrollAmounts(int direction, double line, double page) {
    int i = direction == HorizontalDirection ? 0 : 1;
    lineAmount[i] = line;
    pageAmount[i] = page;
    UpdateBars();
}

// The point is where the scrolled part of the viewport begins for that direction. MoveOrigin
// leaves what lies before it in place, and mouseMoveEvent treats it as the edge a drag can pass.
void ENSScrollView::SetScrollOrigin(int direction, CGPoint point) {
    (direction == HorizontalDirection ? hOrigin : vOrigin) = point;
}

void ENSScrollView::UpdateBars() {
    QSize size = viewport()->size();
    // Changing a range can clamp the bar's value and call scrollContentsBy. The flag holds that
    // back, so that both bars are settled before the single MoveOrigin below.
    settingBars = true;
    for (int i = 0; i < 2; ++i) {
        QScrollBar* bar = i == 0 ? horizontalScrollBar() : verticalScrollBar();
        int visible = i == 0 ? size.width() : size.height();
        // The fraction is rounded up so that the last partial pixel can be reached: an extent of
        // 1000.5 with 300 visible gives 1001 - 300 = 701. Contents that fit give a range of 0,
        // which hides the bar.
        int range = static_cast<int>(std::ceil(extent[i])) - visible;
        bar->setRange(0, range > 0 ? range : 0);
        int page = pageAmount[i] >= 1 ? static_cast<int>(pageAmount[i]) : visible;
        bar->setPageStep(page > 0 ? page : 1);
        bar->setSingleStep(lineAmount[i] >= 1 ? static_cast<int>(lineAmount[i]) : 1);
    }
    settingBars = false;
    // A range that shrank may have moved the view.
    MoveOrigin(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

// Lets the zone adjust a scroll the user began at a bar, before it takes effect. ScrollClipTo
// moves the bars without this step, so positions set by the program are not put to the zone.
void ENSScrollView::ConstrainBar(int direction) {
    if (!documentView) return;
    QScrollBar* bar = direction == HorizontalDirection ? horizontalScrollBar() : verticalScrollBar();
    // Only the bar that was used supplies a new coordinate; the other one is the present origin.
    CGPoint proposed{direction == HorizontalDirection ? double(bar->sliderPosition()) : double(origin.x()),
                     direction == VerticalDirection ? double(bar->sliderPosition()) : double(origin.y())};
    // If the document view is gone when the delivery runs, the proposed position stands.
    CGPoint allowed = proposed;
    Notify(false, [&] {
        if (documentView) allowed = documentView->Zone()->ConstrainScroll(proposed);
    });
    double value = direction == HorizontalDirection ? allowed.x : allowed.y;
    // Qt makes the slider position the bar's value once this slot returns, and that change then
    // arrives in scrollContentsBy.
    bar->setSliderPosition(static_cast<int>(std::lround(value)));
}

// The bars clamp the point to their ranges, so the values read back, not p itself, are where the
// view goes. The flag turns a move in both directions into one MoveOrigin and one report to the
// zone.
void ENSScrollView::ScrollClipTo(CGPoint p) {
    settingBars = true;
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(p.x)));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(p.y)));
    settingBars = false;
    MoveOrigin(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

// The deltas are not needed, since MoveOrigin works from the bars' values and the origin it has
// stored.
void ENSScrollView::scrollContentsBy(int, int) {
    if (settingBars) return;
    MoveOrigin(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

// Moves the view to p. Where possible the pixels that stay visible are shifted within the image
// and just the uncovered strips are marked for redrawing; otherwise the affected area is redrawn.
// The zone is told at the end.
void ENSScrollView::MoveOrigin(QPoint p) {
    // UpdateBars and ScrollClipTo call this whether or not something moved; without this test the
    // zone would get a report for each call.
    if (p == origin) return;
    QPoint old = origin;
    QSize size = viewport()->size();
    CGRect bounds{double(old.x()), double(old.y()), double(size.width()), double(size.height())};
    CLIPSCROLL plan = PlanClipScroll(bounds, CGPoint{double(p.x()), double(p.y())}, hOrigin, vOrigin);
    // The origin must change before the Invalidate calls below, because they convert document
    // boxes to viewport positions with it. The plan's source and destination are in the old
    // bounds, so those subtract old instead.
    origin = p;
    CGPoint s = p.x() != old.x() ? hOrigin : vOrigin;
    QRectF scrolled(s.x, s.y, size.width() - s.x, size.height() - s.y);
    double ratio = image.devicePixelRatio();
    // Copying needs an image that matches the viewport, is on show and has no painter open on it.
    // The size test repeats MakeImage's product, so both round alike.
    bool copy = plan.copy && isVisible() && !image.isNull() && !painter && image.size() == size * ratio;
    QRectF from(plan.source.x - old.x(), plan.source.y - old.y(), plan.source.width, plan.source.height);
    QPointF to(plan.destination.x - old.x(), plan.destination.y - old.y());
    // A move that does not land on whole device pixels is redrawn instead.
    if (copy)
        copy = IsWhole(from.x() * ratio) && IsWhole(from.y() * ratio) && IsWhole(from.width() * ratio) &&
               IsWhole(from.height() * ratio) && IsWhole(to.x() * ratio) && IsWhole(to.y() * ratio);
    if (copy) {
        QRect device(QPoint(int(std::lround(from.x() * ratio)), int(std::lround(from.y() * ratio))),
                     QSize(int(std::lround(from.width() * ratio)), int(std::lround(from.height() * ratio))));
        MovePixels(image, device, QPoint(int(std::lround(to.x() * ratio)), int(std::lround(to.y() * ratio))));
        // What was waiting to be redrawn moves with its pixels.
        QRect area = scrolled.toAlignedRect();
        // Scrolling down by 20 shifts pixels by -20, so a strip waiting at y 50 now waits at y 30.
        // It is taken out before being added in its new place, and whatever leaves the scrolled
        // area is dropped.
        QRegion inside = dirty & area;
        dirty -= area;
        dirty += inside.translated((to - from.topLeft()).toPoint()) & area;
        for (int i = 0; i < plan.invalidCount; ++i)
            Invalidate(&plan.invalid[i]);
    } else if (plan.copy) {
        // The plan's strips assume that the rest was copied; as it was not, the whole viewport has
        // to be redrawn.
        Invalidate(nullptr);
    } else {
        // Without a copy the plan's first box alone holds what must be redrawn.
        Invalidate(&plan.invalid[0]);
    }
    // Shifted pixels are not dirty but still have to reach the screen, so the whole viewport is
    // painted again.
    viewport()->update();
    // This comes last so that a zone asking for the visible rectangle or invalidating more finds
    // the new origin and the dirty region complete.
    if (documentView && !inFlux)
        Notify(false, [this] {
            if (documentView) documentView->BoundsChanged();
        });
}

// Rounds outwards, so that partly covered pixels are included: with the origin at 0, y 10.5 and
// height 1 become rows 10 and 11.
QRect ENSScrollView::ImageRect(CGRect box) const {
    return QRectF(box.x - origin.x(), box.y - origin.y(), box.width, box.height).toAlignedRect();
}

// Takes a box in document coordinates, or null for the whole viewport. It only records the area
// and asks for a paint; the zone draws later, in RedrawNow. Parts out of view are dropped, as
// scrolling them in marks them again.
void ENSScrollView::Invalidate(const CGRect* r) {
    QRect whole(QPoint(0, 0), viewport()->size());
    QRect area = r ? ImageRect(*r) & whole : whole;
    if (area.isEmpty()) return;
    dirty += area;
    viewport()->update(area);
}

void ENSScrollView::MakeImage() {
    qreal ratio = devicePixelRatioF();
    QSize size = viewport()->size();
    // Recorded apart from the image, whose own size is in device pixels: 200 by 100 at a ratio of
    // 1.5 is an image of 300 by 150.
    imageSize = size;
    if (size.isEmpty()) {
        image = QImage();
        return;
    }
    image = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Base));
    // A new image holds nothing the zone drew, so everything is due, and earlier dirty areas are
    // replaced rather than added to.
    dirty = QRegion(QRect(QPoint(0, 0), size));
}

void ENSScrollView::RedrawNow() {
    // A redraw in progress, or a painter opened by BeginDrawing, owns the image. The dirty region
    // is kept for a later call.
    if (inRedraw || painter) return;
    // The ratio is compared too, because moving the window to a screen of another density changes
    // it without changing the viewport's size.
    if (image.isNull() || imageSize != viewport()->size() || image.devicePixelRatio() != devicePixelRatioF())
        MakeImage();
    if (image.isNull() || dirty.isEmpty() || !isVisible()) return;
    QRegion todo = dirty & QRect(QPoint(0, 0), imageSize);
    // Emptied before the zone draws, so that an Invalidate made from within DrawRect survives for
    // the next redraw instead of being wiped out after this one.
    dirty = QRegion();
    for (const QRect& r : todo) {
        // Each rectangle gets its own painter, so a clip or pen left behind by one DrawRect cannot
        // affect the next.
        QPainter redraw(&image);
        redraw.fillRect(r, palette().color(QPalette::Base));
        if (!documentView) continue;
        redraw.setClipRect(r);
        // The zone draws in document coordinates; this brings them to the viewport's top left.
        redraw.translate(-origin);
        redraw.setFont(drawingFont);
        painter = &redraw;
        // From here BeginDrawing joins this painter, EndDrawing leaves it alone and Touched
        // records nothing.
        inRedraw = true;
        Notify(false, [&] {
            if (documentView)
                documentView->DrawRect(CGRect{double(r.x() + origin.x()), double(r.y() + origin.y()),
                                              double(r.width()), double(r.height())});
        });
        inRedraw = false;
        painter = nullptr;
        // The clip and nesting belonged to the painter that ends with this pass. Left set, they
        // would make a later ClipTo restore a state that was never saved, or keep EndDrawing from
        // closing its painter.
        clipped = false;
        drawingNesting = 0;
    }
}

QImage ENSScrollView::BackingImage() {
    RedrawNow();
    return image;
}

void ENSScrollView::paintEvent(QPaintEvent*) {
    // Comes before the screen painter is made, so the copy below already shows what the zone has
    // just drawn.
    RedrawNow();
    QPainter screen(viewport());
    if (!image.isNull()) screen.drawImage(QPointF(0, 0), image);
}

// Opens the image for drawing outside a redraw, or joins the painter already open. FALSE means
// that nothing can be drawn, and the drawing methods then return without effect.
bool ENSScrollView::BeginDrawing() {
    if (painter) {
        ++drawingNesting;
        return true;
    }
    // Nothing is lost by refusing here, since showEvent marks the whole view for redrawing.
    if (!isVisible()) return false;
    if (image.isNull() || imageSize != viewport()->size() || image.devicePixelRatio() != devicePixelRatioF())
        MakeImage();
    if (image.isNull()) return false;
    painter = new QPainter(&image);
    painter->translate(-origin);
    painter->setFont(drawingFont);
    touched = QRegion();
    drawingNesting = 1;
    return true;
}

void ENSScrollView::EndDrawing() {
    // Calls pair with BeginDrawing: after two begins, the first end leaves a count of 1 and the
    // second closes the painter. Inside a redraw, RedrawNow keeps and ends it.
    if (!painter || --drawingNesting > 0 || inRedraw) return;
    clipped = false;
    painter->end();
    delete painter;
    painter = nullptr;
    // What was drawn is already in the image, so the area is repainted on screen without being
    // marked dirty, and the zone is not asked to draw it again.
    viewport()->update(touched);
}

void ENSScrollView::Touched(const QRectF& box) {
    // Gathers, in viewport coordinates, what EndDrawing has to show. In a redraw this is not
    // needed, because Invalidate has already asked for the paint.
    if (!inRedraw) touched += box.translated(-origin).toAlignedRect();
}

QColor ENSScrollView::Colour(ViewColour colour) const {
    switch (colour) {
    case ViewColour::TextBackground:
        return palette().color(QPalette::Base);
    case ViewColour::Text:
        return palette().color(QPalette::Text);
    case ViewColour::HeaderBackground:
        return palette().color(QPalette::Button);
    case ViewColour::HeaderText:
        return palette().color(QPalette::ButtonText);
    case ViewColour::SelectedBackground:
        return palette().color(QPalette::Highlight);
    case ViewColour::SelectedText:
        return palette().color(QPalette::HighlightedText);
    }
    return palette().color(QPalette::Base);
}

void ENSScrollView::FillBox(CGRect box, ViewColour colour) {
    if (!painter) return;
    QRectF r(box.x, box.y, box.width, box.height);
    painter->fillRect(r, Colour(colour));
    // A header line ends in a thin rule, as the desktop's list headers do.
    if (colour == ViewColour::HeaderBackground && box.height >= 2)
        painter->fillRect(QRectF(box.x, box.MaxY() - 1, box.width, 1), palette().color(QPalette::Mid));
    Touched(r);
}

void ENSScrollView::InvertBox(CGRect box) {
    if (!painter) return;
    QRectF r(box.x, box.y, box.width, box.height);
    painter->save();
    // Difference with white turns a channel value of 200 into 55 and 55 back into 200, so
    // inverting the same box twice restores it.
    painter->setCompositionMode(QPainter::CompositionMode_Difference);
    painter->fillRect(r, Qt::white);
    painter->restore();
    Touched(r);
}

void ENSScrollView::StrokeBox(CGRect path, double red, double green, double blue) {
    if (!painter) return;
    // The line along the path covers the outermost points of the box; four bands that do
    // not overlap, so that no corner is blended twice.
    QRectF box(path.x - 0.5, path.y - 0.5, path.width + 1, path.height + 1);
    // A box with a negative width or height can shrink to less than one pixel here and is not
    // drawn.
    if (box.width() < 1 || box.height() < 1) return;
    QColor colour = QColor::fromRgbF(float(red), float(green), float(blue));
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Difference);
    painter->fillRect(QRectF(box.x(), box.y(), box.width(), 1), colour);
    // The size tests here and below keep the bands apart. A path of 20 by 20 gives a box of 21 by
    // 21: top and bottom bands 21 wide, and sides 19 high between them. A box one pixel high is
    // just its top band.
    if (box.height() >= 2) painter->fillRect(QRectF(box.x(), box.bottom() - 1, box.width(), 1), colour);
    if (box.height() > 2) {
        painter->fillRect(QRectF(box.x(), box.y() + 1, 1, box.height() - 2), colour);
        if (box.width() >= 2)
            painter->fillRect(QRectF(box.right() - 1, box.y() + 1, 1, box.height() - 2), colour);
    }
    painter->restore();
    Touched(box);
}

void ENSScrollView::ClearBox(CGRect box) {
    if (!painter) return;
    QRectF r(box.x, box.y, box.width, box.height);
    painter->save();
    // With the default mode, painting a transparent colour would change nothing; Source writes the
    // transparency into the image.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(r, Qt::transparent);
    painter->restore();
    Touched(r);
}

// Copies the pixels of box to a place dx, dy away. What the copy does not cover of the old place
// keeps its pixels.
void ENSScrollView::MoveBox(CGRect box, double dx, double dy) {
    if (!painter) return;
    double ratio = image.devicePixelRatio();
    QRectF from(box.x - origin.x(), box.y - origin.y(), box.width, box.height);
    if (!IsWhole(from.x() * ratio) || !IsWhole(from.y() * ratio) || !IsWhole(dx * ratio) ||
        !IsWhole(dy * ratio)) {
        Invalidate(&box);
        return;
    }
    // Cut out in device pixels as a separate image, so the old and new places may overlap.
    QImage part = image.copy(QRectF(from.topLeft() * ratio, from.size() * ratio).toAlignedRect());
    // Gives the cut-out its logical size again: at a ratio of 1.5, 150 device pixels cover 100
    // units.
    part.setDevicePixelRatio(ratio);
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(QPointF(box.x + dx, box.y + dy), part);
    painter->restore();
    Touched(QRectF(box.x + dx, box.y + dy, box.width, box.height));
}

// Top is the top of the line, not the baseline, which lies fontInfo.ascent below it.
void ENSScrollView::DrawString(const char* text, size_t length, double x, double top, ViewColour colour) {
    if (!painter || length == 0) return;
    painter->setPen(Colour(colour));
    if (Simple(text, length)) {
        // The run refers to these arrays without copying them, so they must stay unchanged until
        // it is drawn. As members they keep their storage from one string to the next.
        glyphs.resize(length);
        positions.resize(length);
        double advance = 0;
        for (size_t i = 0; i < length; ++i) {
            auto c = static_cast<unsigned char>(text[i]);
            glyphs[i] = glyphIndex[c];
            // Each glyph starts where the advances before it end: advances of 7, 3 and 7 give
            // positions 0, 7 and 10. StringWidth adds up the same numbers, so measured and drawn
            // widths agree.
            positions[i] = QPointF(advance, 0);
            advance += glyphAdvance[c];
        }
        QGlyphRun run;
        run.setRawFont(rawFont);
        run.setRawData(glyphs.data(), positions.data(), static_cast<int>(length));
        painter->drawGlyphRun(QPointF(x, top + fontInfo.ascent), run);
    } else {
        painter->drawText(QPointF(x, top + fontInfo.ascent), Decode(text, length));
    }
    // Touched would ignore the box during a redraw; testing here as well saves measuring the text.
    if (!inRedraw) Touched(QRectF(x, top, StringWidth(text, length), double(fontInfo.lineHeight)));
}

// Keeps at most one clip in force, held as one saved painter state. Null lifts it. Restoring also
// brings back the other painter settings, such as the pen, from before the clip.
void ENSScrollView::ClipTo(const CGRect* box) {
    if (!painter) return;
    if (!box) {
        if (clipped) painter->restore();
        clipped = false;
        return;
    }
    // Without this, a second box would be cut down by the first one.
    if (clipped) painter->restore();
    painter->save();
    // Intersecting keeps the drawing within the rectangle that RedrawNow is restoring, even if the
    // box is larger.
    painter->setClipRect(QRectF(box->x, box->y, box->width, box->height), Qt::IntersectClip);
    clipped = true;
}

FONTSIZEINFO ENSScrollView::FontMetrics() const {
    return fontInfo;
}

// Rebuilds everything derived from the widget's font. It has to run after each font change, as
// drawing and measuring use the stored font, metrics and table, not font() itself.
void ENSScrollView::FontChanged() {
    // Lists draw many short texts; Latin texts need no shaping, which costs more than
    // drawing them.
    drawingFont = font();
    drawingFont.setStyleStrategy(QFont::PreferNoShaping);
    metrics = QFontMetricsF(drawingFont);
    QFontMetrics whole(drawingFont);
    // The line height has one pixel added to the font's spacing: a spacing of 15 gives lines of
    // 16.
    fontInfo = FONTSIZEINFO{whole.maxWidth(), whole.lineSpacing() + 1, whole.ascent()};
    rawFont = QRawFont::fromFont(drawingFont);
    asciiGlyphs = rawFont.isValid();
    // One missing character ends the loop and turns the table off for the whole font, so texts
    // then go through Qt's text layout. Glyph 0 means a missing character, which is accepted for
    // the space alone.
    for (int c = 32; c <= 126 && asciiGlyphs; ++c) {
        QChar character(static_cast<char16_t>(c));
        int found = 1;
        asciiGlyphs = rawFont.glyphIndexesForChars(&character, 1, &glyphIndex[c], &found) && found == 1 &&
                      (glyphIndex[c] != 0 || c == ' ');
        glyphAdvance[c] = metrics.horizontalAdvance(character);
    }
}

bool ENSScrollView::Simple(const char* text, size_t length) const {
    if (!asciiGlyphs) return false;
    for (size_t i = 0; i < length; ++i) {
        // As unsigned, bytes from 128 up compare as large and are refused, as are control
        // characters such as a newline. Callers rely on this to index the tables.
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 32 || c > 126) return false;
    }
    return true;
}

double ENSScrollView::StringWidth(const char* text, size_t length) const {
    if (!length) return 0;
    if (!Simple(text, length)) return metrics.horizontalAdvance(Decode(text, length));
    double width = 0;
    for (size_t i = 0; i < length; ++i)
        width += glyphAdvance[static_cast<unsigned char>(text[i])];
    return width;
}

// The depth tells QtZoneView's destructor whether Qt is still handling an event of this widget. It
// is a count because events nest, for example when a handler runs its own event loop. The handler
// may also delete the widget, so the member is touched again only if the guard still holds.
bool ENSScrollView::event(QEvent* e) {
    ++eventDepth;
    QPointer<ENSScrollView> alive(this);
    bool result = QAbstractScrollArea::event(e);
    if (alive) --eventDepth;
    return result;
}

// Paints, resizes and mouse events of the viewport come through here rather than through event,
// and need the same count.
bool ENSScrollView::viewportEvent(QEvent* e) {
    ++eventDepth;
    QPointer<ENSScrollView> alive(this);
    bool result = QAbstractScrollArea::viewportEvent(e);
    if (alive) --eventDepth;
    return result;
}

void ENSScrollView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // The image already fits, so the bars are right and the zone has no change of size to hear of.
    if (viewport()->size() == imageSize && !image.isNull()) return;
    // Image first, then bars, then the zone: by the time FrameChanged runs, the ranges and the
    // origin fit the new size.
    MakeImage();
    UpdateBars();
    if (documentView && !inFlux)
        Notify(false, [this] {
            if (documentView) documentView->FrameChanged();
        });
}

void ENSScrollView::showEvent(QShowEvent* e) {
    QAbstractScrollArea::showEvent(e);
    // Drawing went nowhere while hidden.
    Invalidate(nullptr);
}

void ENSScrollView::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    // The font data must be rebuilt before the redraw asked for below can use it.
    if (e->type() == QEvent::FontChange) FontChanged();
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) Invalidate(nullptr);
}

void ENSScrollView::DeliverMouse(QMouseEvent* e, int kind, long clicks) {
    // Accepted even with no document view, so that the event does not travel on to the parent
    // widget.
    e->accept();
    if (!documentView) return;
    // Event positions are relative to the viewport: y 30 with the origin at 100 is document y 130.
    CGPoint p{e->position().x() + origin.x(), e->position().y() + origin.y()};
    unsigned long modifiers = FrameworkModifiers(e->modifiers());
    // A named local, so that it lives until the delivery is over.
    MouseEventPosition at(e->globalPosition().toPoint());
    Notify(true, [&] {
        if (!documentView) return;
        if (kind == MouseClickKind)
            documentView->MouseDown(p, clicks, modifiers);
        else if (kind == MouseDragKind)
            documentView->MouseDragged(p, modifiers);
        else
            documentView->MouseUp(p, modifiers);
    });
}

void ENSScrollView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    // Qt reports a third click as a plain press; it still counts as more than one.
    QPoint at = e->position().toPoint();
    // Press, double click, press counts 1, 2, 3. The last press must come within the double-click
    // interval and close to the one before, or counting starts again at 1. With an interval of 400
    // ms, a press 300 ms later counts on and one 500 ms later does not.
    bool again = clickCount >= 2 &&
                 e->timestamp() - lastPressTime < ulong(QApplication::doubleClickInterval()) &&
                 (at - lastPressPosition).manhattanLength() < QApplication::startDragDistance();
    clickCount = again ? clickCount + 1 : 1;
    lastPressTime = e->timestamp();
    lastPressPosition = at;
    buttonHeld = true;
    DeliverMouse(e, MouseClickKind, clickCount);
}

// Qt sends this in place of the second press, so it is delivered as a press with a count of 2. The
// time and place are stored for mousePressEvent to recognise a third click.
void ENSScrollView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    clickCount = 2;
    lastPressTime = e->timestamp();
    lastPressPosition = e->position().toPoint();
    buttonHeld = true;
    DeliverMouse(e, MouseClickKind, clickCount);
}

void ENSScrollView::mouseMoveEvent(QMouseEvent* e) {
    if (!buttonHeld) {
        e->ignore();
        return;
    }
    // Kept for RepeatDrag, which has no event of its own to take them from.
    dragPosition = e->position();
    dragGlobalPosition = e->globalPosition();
    dragModifiers = e->modifiers();
    double x = e->position().x(), y = e->position().y();
    // The edges are those of the scrolled part, so with a vOrigin.y of 20 a drag at y 15 repeats
    // although it is still inside the viewport. Each further move out there restarts the interval.
    if (y < vOrigin.y || y >= viewport()->height() || x < hOrigin.x || x >= viewport()->width())
        dragRepeat.start();
    else
        dragRepeat.stop();
    DeliverMouse(e, MouseDragKind, clickCount);
}

void ENSScrollView::RepeatDrag() {
    if (!buttonHeld || !documentView) {
        dragRepeat.stop();
        return;
    }
    // The mouse has not moved, but the view may have: y 310 is document y 310 with the origin at
    // 0, and 330 once it has scrolled to 20. Each repeat therefore reaches further into the
    // document.
    QMouseEvent again(QEvent::MouseMove, dragPosition, dragGlobalPosition, Qt::NoButton, Qt::LeftButton,
                      dragModifiers);
    DeliverMouse(&again, MouseDragKind, clickCount);
}

void ENSScrollView::mouseReleaseEvent(QMouseEvent* e) {
    // A release whose press did not arrive here is not the zone's.
    if (e->button() != Qt::LeftButton || !buttonHeld) {
        e->ignore();
        return;
    }
    // Cleared before the delivery, so that moves handled while MouseUp runs are not taken for a
    // drag.
    buttonHeld = false;
    dragRepeat.stop();
    DeliverMouse(e, MouseUpKind, clickCount);
}

void ENSScrollView::keyPressEvent(QKeyEvent* e) {
    long key = FrameworkKey(e);
    unsigned long modifiers = FrameworkModifiers(e);
    // Keys typed within the desktop's interval are one word of type-ahead.
    auto interval = static_cast<ulong>(std::max(QApplication::keyboardInputInterval(), 0));
    // With an interval of 400 ms and the last key at 1000, a key at 1300 continues the word and
    // one at 1500 starts a new one.
    SetKeyFollowsPause(e->timestamp() > lastKeyTime + interval ? TRUE : FALSE);
    lastKeyTime = e->timestamp();
    // The delivery may close the window that holds this view, so after it only this local and the
    // event are used, no members.
    LOGICAL used = FALSE;
    // A key that maps to 0 is not offered to the zone and goes on as unused.
    if (documentView && key)
        Notify(true, [&] {
            if (documentView) used = documentView->KeyDown(key, modifiers);
        });
    // A key the zone does not use goes on to the window or dialog (Return, Escape).
    if (used)
        e->accept();
    else
        e->ignore();
}

void ENSScrollView::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    if (documentView)
        Notify(false, [this] {
            if (documentView) documentView->FocusChanged(TRUE);
        });
}

void ENSScrollView::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    // A field of the view's own (a cell editor) taking the keys leaves the zone with them.
    QWidget* next = QApplication::focusWidget();
    // With no focus widget at all, or one outside this view, the zone is told that it has lost the
    // keys.
    if (next && isAncestorOf(next)) return;
    if (documentView)
        Notify(false, [this] {
            if (documentView) documentView->FocusChanged(FALSE);
        });
}

namespace {

// The zone's view of the bridge widget; it outlives the widget when Qt deletes the
// widget with its window, and then answers as a view that cannot draw.
class QtZoneView : public SpecificView {
  public:
    explicit QtZoneView(ENSScrollView* view) : widget(view) {}
    // The widget is detached first, so that nothing it still receives reaches the zone. If one of
    // its events is being handled, Qt will return into it, so it is hidden now and deleted later;
    // otherwise it can go at once.
    ~QtZoneView() override {
        if (!widget) return;
        widget->SetDocumentView(nullptr);
        if (widget->InEvent()) {
            widget->hide();
            widget->deleteLater();
        } else {
            delete widget.data();
        }
    }

    void SetDocumentView(StdDocZone* view) override {
        if (widget) widget->SetDocumentView(view);
    }
    // Ends the link to the zone but keeps the widget, which the destructor removes.
    void Done() override {
        if (widget) widget->SetDocumentView(nullptr);
    }
    CGRect DocumentVisibleRect() const override { return widget ? widget->VisibleRect() : CGRect{}; }
    void SetDocumentExtent(int direction, double size) override {
        if (widget) widget->SetDocumentExtent(direction, size);
    }
    void SetScrollAmounts(int direction, double line, double page) override {
        if (widget) widget->SetScrollAmounts(direction, line, page);
    }
    void SetScrollOrigin(int direction, CGPoint origin) override {
        if (widget) widget->SetScrollOrigin(direction, origin);
    }
    CGPoint ScrollOrigin(int direction) const override {
        return widget ? widget->ScrollOrigin(direction) : CGPoint{};
    }
    void ScrollClipTo(CGPoint p) override {
        if (widget) widget->ScrollClipTo(p);
    }
    void SetNeedsDisplay(const CGRect* r) override {
        if (widget) widget->Invalidate(r);
    }
    void ClearNeedsDisplay() override {
        if (widget) widget->Validate();
    }
    // With the widget gone the answer is FALSE, the same as for a hidden view.
    LOGICAL BeginDrawing() override { return widget && widget->BeginDrawing() ? TRUE : FALSE; }
    void EndDrawing() override {
        if (widget) widget->EndDrawing();
    }
    void FillBox(CGRect box, ViewColour colour) override {
        if (widget) widget->FillBox(box, colour);
    }
    void InvertBox(CGRect box) override {
        if (widget) widget->InvertBox(box);
    }
    void StrokeBox(CGRect path, double red, double green, double blue) override {
        if (widget) widget->StrokeBox(path, red, green, blue);
    }
    void ClearBox(CGRect box) override {
        if (widget) widget->ClearBox(box);
    }
    void MoveBox(CGRect box, double dx, double dy) override {
        if (widget) widget->MoveBox(box, dx, dy);
    }
    void DrawString(const char* text, size_t length, double x, double top, ViewColour colour) override {
        if (widget) widget->DrawString(text, length, x, top, colour);
    }
    void ClipTo(const CGRect* box) override {
        if (widget) widget->ClipTo(box);
    }
    FONTSIZEINFO FontMetrics() override { return widget ? widget->FontMetrics() : FONTSIZEINFO{}; }
    double StringWidth(const char* text, size_t length) override {
        return widget ? widget->StringWidth(text, length) : 0;
    }
    void* Handle() const override { return widget.data(); }
    // Turns a point of the parent widget into a document point. With the view 30 down in its
    // parent and the origin at 100, y 50 becomes 20 in the viewport and 120 in the document.
    // Fractions of p are dropped; without a widget or parent, p comes back unchanged.
    CGPoint FromContainer(CGPoint p) const override {
        if (!widget || !widget->parentWidget()) return p;
        QPoint local = widget->viewport()->mapFrom(widget->parentWidget(),
                                                   QPoint(static_cast<int>(p.x), static_cast<int>(p.y)));
        CGRect visible = widget->VisibleRect();
        return CGPoint{local.x() + visible.x, local.y() + visible.y};
    }

  private:
    QPointer<ENSScrollView> widget;
};

class QtViewHost : public ViewHost {
  public:
    std::unique_ptr<SpecificView> MakeView(EEventZone*, void* container) override {
        // The container must be a QWidget, as nothing checks the cast; null gives no view.
        auto* parent = static_cast<QWidget*>(container);
        if (!parent) return nullptr;
        auto view = MakeZoneView(parent);
        // A layout the container already has is kept and the view is added to it; a new one has no
        // margins, so that the view fills the container.
        QLayout* layout = parent->layout();
        if (!layout) {
            layout = new QVBoxLayout(parent);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        auto* widget = static_cast<QWidget*>(view->Handle());
        layout->addWidget(widget);
        // A window that gives its content the keyboard gives it to the zone.
        if (!parent->focusProxy()) parent->setFocusProxy(widget);
        return view;
    }
};

QtViewHost viewHost;

} // namespace

// The widget is a child of parent and is also deleted by the returned view. Either may go first:
// the view's QPointer turns null when Qt deletes the widget.
std::unique_ptr<SpecificView> MakeZoneView(QWidget* parent) {
    return std::make_unique<QtZoneView>(new ENSScrollView(parent));
}

// The host is a static object without state, shared by all callers and not theirs to delete.
ViewHost* PlatformViewHost() {
    return &viewHost;
}
