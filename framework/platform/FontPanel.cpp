// The font panel: a QFontDialog without buttons of its own inside a small tool window,
// with "Change" and "Revert" below it. It stays open beside the program's windows. The
// printer font is chosen in the same dialog run on its own, with OK and Cancel.
#include "platform/FontPanel.h"

#include "shell/CommandScope.h"
#include "shell/Fonts.h"

#include <QFont>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <string>

namespace {

// What stands between a printer font's family and its style.
const QString StyleMark = QStringLiteral(":style=");

class QtFontPanel : public FontPanelHost {
  public:
    void Show(const FontTarget* font) override {
        target = font;
        if (!window) Build();
        dialog->setCurrentFont(NSFontFromInt(font->OldCode()));
        window->show();
        window->raise();
    }
    void Hide() override {
        target = nullptr;
        if (window) window->hide();
    }
    LOGICAL Choose(const char* title, std::string& name, long& size) override {
        QFont start = NamedFont(name.c_str());
        if (size > 0) start.setPointSize(static_cast<int>(size));
        QFontDialog chooser(start, nullptr);
        chooser.setWindowTitle(QString::fromUtf8(title));
        // The panel lists the family a name is drawn with ("Helvetica" as DejaVu Sans):
        // that font, left as it was, keeps the name it was asked for.
        std::string listed = FontNameOf(chooser.currentFont());
        if (chooser.exec() != QDialog::Accepted) return FALSE;
        QFont chosen = chooser.selectedFont();
        if (FontNameOf(chosen) != listed) name = FontNameOf(chosen);
        if (chosen.pointSizeF() >= 1) size = static_cast<long>(chosen.pointSizeF());
        return TRUE;
    }
    QWidget* Window() const { return window && window->isVisible() ? window.data() : nullptr; }
    void Remove() {
        Hide();
        delete window.data();
    }

  private:
    void Build() {
        window = new QWidget(nullptr, Qt::Tool);
        window->setWindowTitle(QStringLiteral("Fonts"));
        auto* layout = new QVBoxLayout(window);
        dialog = new QFontDialog(window);
        dialog->setWindowFlags(Qt::Widget);
        dialog->setOptions(QFontDialog::NoButtons);
        layout->addWidget(dialog);
        // The accessory row: two buttons of 96 by 32.
        auto* accessory = new QHBoxLayout;
        accessory->addStretch();
        auto* change = new QPushButton(QStringLiteral("Change"), window);
        auto* revert = new QPushButton(QStringLiteral("Revert"), window);
        for (QPushButton* button : {change, revert}) {
            button->setMinimumSize(96, 32);
            accessory->addWidget(button);
        }
        layout->addLayout(accessory);
        QObject::connect(change, &QPushButton::clicked, [this] { Accept(); });
        // The panel shows the old font again, and the changer gets the old code itself:
        // the panel may show a family by the substitute it is drawn with.
        QObject::connect(revert, &QPushButton::clicked, [this] {
            if (!target) return;
            dialog->setCurrentFont(NSFontFromInt(target->OldCode()));
            long code = target->OldCode();
            RunEntry(EntryKind::Command, [&] { target->Accept(code); });
        });
    }

    void Accept() {
        if (!target) return;
        long code = NSFontToInt(dialog->currentFont());
        RunEntry(EntryKind::Command, [&] { target->Accept(code); });
    }

    const FontTarget* target = nullptr;
    QPointer<QWidget> window;
    QFontDialog* dialog = nullptr;
};

} // namespace

long NSFontToInt(const QFont& font) {
    long size = static_cast<long>(font.pointSizeF() > 0 ? font.pointSizeF() : 0);
    return FontCode(font.family().toUtf8().constData(), size, font.bold() ? TRUE : FALSE,
                    font.italic() ? TRUE : FALSE);
}

QFont NSFontFromInt(long code) {
    QFont font(QString::fromUtf8(FontName((code >> 12) & 0xF).c_str()));
    if (code & 0xFF) font.setPointSize(static_cast<int>(code & 0xFF));
    font.setBold((code & FontBold) != 0);
    font.setItalic((code & FontItalic) != 0);
    return font;
}

QFont NamedFont(const char* name) {
    QString text = QString::fromUtf8(name ? name : "");
    qsizetype at = text.indexOf(StyleMark);
    QFont font(at < 0 ? text : text.left(at));
    // A family alone names its plain style, which the panel lists under the name the
    // desktop gives it ("Book"), not under one it would guess.
    font.setStyleName(at >= 0 ? text.mid(at + StyleMark.size()) : QFontInfo(font).styleName());
    return font;
}

std::string FontNameOf(const QFont& font) {
    QString name = font.family();
    if ((font.bold() || font.italic()) && !font.styleName().isEmpty()) name += StyleMark + font.styleName();
    return name.toUtf8().toStdString();
}

FontPanelHost* PlatformFontPanel() {
    static QtFontPanel panel;
    return &panel;
}

QWidget* FontPanelWindow() {
    return static_cast<QtFontPanel*>(PlatformFontPanel())->Window();
}

void RemoveFontPanel() {
    static_cast<QtFontPanel*>(PlatformFontPanel())->Remove();
}
