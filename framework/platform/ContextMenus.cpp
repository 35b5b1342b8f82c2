// Context menus as QMenus.
#include "platform/ContextMenus.h"

#include "shell/EPopupMenu.h"
#include "platform/PlatformApplication.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

long RunContextMenu(const EPopupMenu& source, const QPoint& global) {
    QPointer<QMenu> menu = new QMenu;
    long chosen = 0;
    for (const EPopupMenu::Item& item : source.Items()) {
        if (item.separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(CtoQString(item.text.c_str()));
        action->setEnabled(item.enabled != FALSE);
        long code = item.code;
        QObject::connect(action, &QAction::triggered, [&chosen, code] { chosen = code; });
    }
    menu->exec(global);
    delete menu.data();
    // The command runs after the menu has gone, so that it may close the window the
    // menu was shown over.
    if (chosen) EPopupMenu::Respond(chosen);
    return chosen;
}
