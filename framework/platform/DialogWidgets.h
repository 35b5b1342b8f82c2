// The program's own dialog widgets that interface files name: the stepper, and the
// placeholders that dialog lists and tables take the place of.
#pragma once

#include <QFrame>
#include <QWidget>

class QToolButton;

// Two small arrows beside a field. A click on the upper or lower arrow moves the value
// by the increment within the bounds (wrapping round or stopping at them) and then
// reports the click; the field beside it is the dialog's to step.
class ZelvoStepper : public QWidget {
    Q_OBJECT

  public:
    explicit ZelvoStepper(QWidget* parent = nullptr);

    void Setup(long minimum, long maximum, long increment, bool wraps);
    long Value() const { return value; }
    void SetValue(long newValue) { value = newValue; }
    // A click on the upper (1) or lower (-1) arrow.
    void Step(int direction);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  signals:
    void stepped();

  private:
    QToolButton* up;
    QToolButton* down;
    int fieldHeight;
    // The bounds of a stepper that nobody set up.
    long value = 0;
    long minimum = 0;
    long maximum = 59;
    long increment = 1;
    bool wraps = false;
};

// Where an interface file puts a list box: a sunken frame that the dialog's list takes
// the place of, at its size.
class ZelvoListPlaceholder : public QFrame {
    Q_OBJECT

  public:
    explicit ZelvoListPlaceholder(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

// The same for a table.
class ZelvoTablePlaceholder : public ZelvoListPlaceholder {
    Q_OBJECT

  public:
    explicit ZelvoTablePlaceholder(QWidget* parent = nullptr) : ZelvoListPlaceholder(parent) {}
};
