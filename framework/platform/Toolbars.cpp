// Toolbars as QToolBars. The icon names of the tables stay the items' identifiers; the
// file toolbar.txt among the resources names each one's theme icon and tool tip.
#include "platform/Toolbars.h"

#include "platform/PlatformApplication.h"
#include "base/Resources.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QLayout>
#include <QPointer>
#include <QTextStream>
#include <QToolBar>

#include <map>

namespace {

// Builds a window's icon toolbar on a QToolBar and finds each item's icon and tip by its name.
// MakePlatformToolbar creates the QtToolbar, whose SetItem asks ToolbarIcon and ToolbarTip; both
// read one table, filled from toolbar.txt on first use. A triggered item hands its command code to
// EToolBarStrip::ItemChosen. The bar is a child of the window and can be destroyed before its
// QtToolbar, so the methods test the pointer first.
struct ItemLook {
    QString themeIcon; // empty: our own icon
    QString tip;
};

const std::map<QString, ItemLook>& Looks() {
    // Filled once and kept for the rest of the run. If the file is not found or does not open, the
    // table stays empty and is not read again.
    static const std::map<QString, ItemLook> looks = [] {
        std::map<QString, ItemLook> table;
        char path[ResourcePathSize];
        if (!GetDOSResource("toolbar.txt", path, sizeof path)) return table;
        QFile file(QString::fromUtf8(path));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return table;
        QTextStream in(&file);
        while (!in.atEnd()) {
            QString line = in.readLine();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() < 3) continue;
            // A line with the tab-separated fields "save", "-" and "Save file" gives an empty
            // theme icon and the tip "Save file". A later line with the same name replaces the
            // earlier one.
            table[fields[0]] = ItemLook{fields[1] == QLatin1String("-") ? QString() : fields[1], fields[2]};
        }
        return table;
    }();
    return looks;
}

class QtToolbar : public SpecificToolbar {
  public:
    QtToolbar(EToolBarStrip* strip, QWidget* window) : bar(new QToolBar(window)) {
        bar->setObjectName(QString::fromUtf8(strip->Identifier().c_str()));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setIconSize(QSize(16, 16));
        bar->setMovable(false);
        bar->setFloatable(false);
        // The layout's menu bar slot keeps the toolbar above the window's contents without making
        // it one of the layout's items.
        if (QLayout* layout = window->layout()) layout->setMenuBar(bar);
    }
    // The pointer is null if the window has already destroyed the bar, and deleting null does
    // nothing.
    ~QtToolbar() override { delete bar.data(); }

    long ItemCount() const override { return bar ? static_cast<long>(bar->actions().size()) : 0; }

    void SetItem(long position, const char* name, long code) override {
        if (!bar) return;
        auto* item = new QAction(ToolbarIcon(name), ToolbarTip(name), bar);
        item->setObjectName(QString::fromUtf8(name));
        item->setToolTip(ToolbarTip(name));
        item->setProperty("tag", QVariant::fromValue<qlonglong>(code));
        // The handler captures only the code, so it does not depend on this QtToolbar being alive.
        QObject::connect(item, &QAction::triggered, [code] { EToolBarStrip::ItemChosen(code); });
        QList<QAction*> items = bar->actions();
        if (position < items.size()) {
            QAction* old = items[static_cast<int>(position)];
            // Inserting before the old action and then removing it keeps the other positions: with
            // three items and position 1, the new one takes 1, the old moves to 2 and goes.
            // removeAction does not delete the action, hence the delete.
            bar->insertAction(old, item);
            bar->removeAction(old);
            delete old;
        } else {
            bar->addAction(item);
        }
    }

    void AddSeparator() override {
        if (bar) bar->addSeparator();
    }

    // Positions count separators too, since they are actions of the bar; one out of range is
    // ignored.
    void SetLive(long position, LOGICAL live) override {
        if (!bar) return;
        QList<QAction*> items = bar->actions();
        if (position >= 0 && position < items.size())
            items[static_cast<int>(position)]->setEnabled(live != FALSE);
    }

  private:
    QPointer<QToolBar> bar;
};

} // namespace

std::unique_ptr<SpecificToolbar> MakePlatformToolbar(EToolBarStrip* strip, QWidget* window) {
    if (!window) return nullptr;
    return std::make_unique<QtToolbar>(strip, window);
}

QIcon ToolbarIcon(const char* name) {
    QString key = QString::fromUtf8(name);
    auto found = Looks().find(key);
    // The theme is asked first because it may lack the named icon; then the resource file, such as
    // "save.svg" for "save", is tried, and failing that the icon is null.
    if (found != Looks().end() && !found->second.themeIcon.isEmpty() &&
        QIcon::hasThemeIcon(found->second.themeIcon))
        return QIcon::fromTheme(found->second.themeIcon);
    char path[ResourcePathSize];
    std::string file = std::string(name) + ".svg";
    if (GetDOSResource(file.c_str(), path, sizeof path)) return QIcon(QString::fromUtf8(path));
    return QIcon();
}

QString ToolbarTip(const char* name) {
    auto found = Looks().find(QString::fromUtf8(name));
    return found != Looks().end() ? found->second.tip : QStringLiteral("No translation");
}
