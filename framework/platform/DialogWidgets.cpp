// The stepper and the list and table placeholders.
#include "platform/DialogWidgets.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType direction, const QString& name) {
    auto* arrow = new QToolButton(parent);
    arrow->setArrowType(direction);
    arrow->setObjectName(name);
    arrow->setAccessibleName(name);
    // The field beside the stepper keeps the keyboard focus.
    arrow->setFocusPolicy(Qt::NoFocus);
    // Free to grow in height, so that the two arrows share the stepper's height between them.
    arrow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return arrow;
}

} // namespace

// The height of a field is measured once, from a temporary line edit, and kept for sizeHint.
ZelvoStepper::ZelvoStepper(QWidget* parent)
    : QWidget(parent), up(MakeArrow(this, Qt::UpArrow, QStringLiteral("Up"))),
      down(MakeArrow(this, Qt::DownArrow, QStringLiteral("Down"))),
      fieldHeight(QLineEdit().sizeHint().height()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up);
    layout->addWidget(down);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
}

// Brings the present value inside the new bounds, so 70 becomes 59 for 0 to 59. The clamp needs
// low to be no greater than high.
void ZelvoStepper::Setup(long low, long high, long step, bool wrapRound) {
    minimum = low;
    maximum = high;
    increment = step;
    wraps = wrapRound;
    value = std::clamp(value, minimum, maximum);
}

// Passing a bound wraps to the opposite bound itself, without carrying the rest over: from 55 by
// 10 within 0 to 59 gives 0, not 5. Without wrapping it stops at 59.
void ZelvoStepper::Step(int direction) {
    long next = value + (direction > 0 ? increment : -increment);
    if (next > maximum) next = wraps ? minimum : maximum;
    if (next < minimum) next = wraps ? maximum : minimum;
    value = next;
    // Comes after the value is stored, so that a listener reads the new one, and is sent even when
    // the value stopped at a bound.
    emit stepped();
}

// As high as a field, so that it stands level with the field it steps.
QSize ZelvoStepper::sizeHint() const {
    // At least two thirds as wide as high: a field height of 24 gives a width of 16 or more.
    return QSize(std::max(up->sizeHint().width(), fieldHeight * 2 / 3), fieldHeight);
}

ZelvoListPlaceholder::ZelvoListPlaceholder(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize ZelvoListPlaceholder::sizeHint() const {
    // A minimum size with either side zero counts as empty and gives way to 200 by 120.
    return minimumSize().isEmpty() ? QSize(200, 120) : minimumSize();
}
