// Fusion with a scroll bar slider drawn darker than its groove.
#include "platform/ScrollBarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// The name Qt gives its own style.
constexpr QLatin1String FusionName("fusion");

// The share of the bar's thickness left clear on either side of the slider, and the
// clearance at its ends in logical pixels, so that the groove shows around it.
constexpr qreal SliderSideShare = 0.25;
constexpr qreal SliderEndMargin = 2;

// Fusion whose scroll bar slider is a rounded bar in the palette's mid colour, darker
// under the mouse and darker still while it is dragged; the groove and the arrows are
// Fusion's own.
class ScrollBarStyle : public QProxyStyle {
  public:
    ScrollBarStyle() : QProxyStyle(QString(FusionName)) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarSlider)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionSlider withoutSlider(*bar);
        withoutSlider.subControls &= ~SC_ScrollBarSlider;
        QProxyStyle::drawComplexControl(control, &withoutSlider, painter, widget);
        DrawSlider(*bar, painter, widget);
    }

  private:
    void DrawSlider(const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget) const {
        QRectF slider = proxy()->subControlRect(CC_ScrollBar, &bar, SC_ScrollBarSlider, widget);
        bool horizontal = bar.orientation == Qt::Horizontal;
        qreal side = (horizontal ? slider.height() : slider.width()) * SliderSideShare;
        slider = horizontal ? slider.adjusted(SliderEndMargin, side, -SliderEndMargin, -side)
                            : slider.adjusted(side, SliderEndMargin, -side, -SliderEndMargin);
        if (slider.isEmpty()) return;
        bool active = bar.activeSubControls & SC_ScrollBarSlider;
        QPalette::ColorRole role = QPalette::Mid;
        if (active && (bar.state & State_Sunken))
            role = QPalette::Shadow;
        else if (active && (bar.state & State_MouseOver))
            role = QPalette::Dark;
        qreal radius = std::min(slider.width(), slider.height()) / 2;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(bar.palette.color(role));
        painter->drawRoundedRect(slider, radius, radius);
        painter->restore();
    }
};

} // namespace

void InstallScrollBarStyle() {
    if (QApplication::style()->name().compare(FusionName, Qt::CaseInsensitive) != 0) return;
    QApplication::setStyle(new ScrollBarStyle);
}
