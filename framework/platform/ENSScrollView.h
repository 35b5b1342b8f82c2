// The bridge between Qt and an event zone: one scroll area plays the zone's scroll view,
// clip view and document view. Its viewport shows a backing image that the zone draws
// into, at any time and not only when Qt repaints, so inverting, the focus box and
// scrolling by copying pixels work at once; Qt's paint events only redraw what the zone
// asked for and copy the image to the screen. Mouse, keys, wheel, scrolls, resizes and
// the keyboard focus reach the zone's document view in the framework's terms.
#pragma once

#include "views/PlatformView.h"

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QImage>
#include <QPointer>
#include <QRawFont>
#include <QRegion>
#include <QTimer>

#include <functional>
#include <vector>

class QPainter;

class ENSScrollView : public QAbstractScrollArea {
  public:
    explicit ENSScrollView(QWidget* parent);
    ~ENSScrollView() override;

    // Installing the document view ends the in-flux state; none detaches it.
    void SetDocumentView(StdDocZone* view);
    StdDocZone* DocumentView() const { return documentView; }
    // TRUE while one of this view's own events is being handled.
    bool InEvent() const { return eventDepth > 0; }
    // The size a layout gives the view (a dialog's list takes its placeholder's).
    void SetPreferredSize(QSize size);
    QSize sizeHint() const override;

    CGRect VisibleRect() const;
    void SetDocumentExtent(int direction, double size);
    void SetScrollAmounts(int direction, double line, double page);
    void SetScrollOrigin(int direction, CGPoint origin);
    CGPoint ScrollOrigin(int direction) const { return direction == HorizontalDirection ? hOrigin : vOrigin; }
    void ScrollClipTo(CGPoint p);
    void Invalidate(const CGRect* r);
    void Validate() { dirty = QRegion(); }

    bool BeginDrawing();
    void EndDrawing();
    void FillBox(CGRect box, ViewColour colour);
    void InvertBox(CGRect box);
    void StrokeBox(CGRect path, double red, double green, double blue);
    void ClearBox(CGRect box);
    void MoveBox(CGRect box, double dx, double dy);
    void DrawString(const char* text, size_t length, double x, double top, ViewColour colour);
    void ClipTo(const CGRect* box);
    FONTSIZEINFO FontMetrics() const;
    double StringWidth(const char* text, size_t length) const;

    // Redraws now what the zone asked to have redrawn (Qt's paint does it too).
    void RedrawNow();
    // The backing image after the redraws asked for (the pixels on screen).
    QImage BackingImage();

  protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    void FontChanged();
    // TRUE when every byte is printable ASCII and the table can draw it.
    bool Simple(const char* text, size_t length) const;
    void MoveOrigin(QPoint p);
    void UpdateBars();
    void ConstrainBar(int direction);
    void MakeImage();
    QRect ImageRect(CGRect box) const;
    void Touched(const QRectF& box);
    QColor Colour(ViewColour colour) const;
    void DeliverMouse(QMouseEvent* e, int kind, long clicks);
    void RepeatDrag();
    void Notify(bool command, const std::function<void()>& delivery);

    StdDocZone* documentView = nullptr;
    bool inFlux = true;
    int eventDepth = 0;
    QPoint origin; // the document-view point at the viewport's top left
    CGPoint hOrigin;
    CGPoint vOrigin;
    double extent[2] = {0, 0};
    double lineAmount[2] = {0, 0};
    double pageAmount[2] = {0, 0};
    bool settingBars = false;
    QSize preferred;

    QImage image;
    QRegion dirty; // in viewport coordinates
    QPainter* painter = nullptr;
    int drawingNesting = 0;
    bool inRedraw = false;
    bool clipped = false; // a ClipTo is in force on the painter
    QRegion touched;
    QSize imageSize; // the viewport size the image was made for
    QFont drawingFont;
    QFontMetricsF metrics;
    FONTSIZEINFO fontInfo;
    // Printable ASCII texts, most of what lists and grids show, are measured and drawn
    // glyph by glyph from this table, without the text engine's layout of each string.
    QRawFont rawFont;
    bool asciiGlyphs = false;
    quint32 glyphIndex[128] = {};
    double glyphAdvance[128] = {};
    std::vector<quint32> glyphs; // of the text being drawn
    std::vector<QPointF> positions;

    ulong lastKeyTime = 0; // the event time of the last key pressed in the view
    long clickCount = 0;
    bool buttonHeld = false;
    ulong lastPressTime = 0;
    QPoint lastPressPosition;
    QTimer dragRepeat;
    QPointF dragPosition;
    QPointF dragGlobalPosition;
    Qt::KeyboardModifiers dragModifiers;
};

// A scroll view as a child of parent, for a zone whose owner places it (a list box in
// a dialog takes its placeholder's place); the zone installs its document view.
std::unique_ptr<SpecificView> MakeZoneView(QWidget* parent);

// The view host that InstallPlatform installs: views fill their container.
ViewHost* PlatformViewHost();
