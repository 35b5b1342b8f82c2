// The help window: one top-level window with a text browser, opened at the page of the
// book that defines the anchor asked for. The pages are read with the browser's own
// HTML reader, so an anchor the index finds is one the browser can scroll to.
#include "platform/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QIcon ThemeIcon(const char* name) {
    QString symbolic = QString::fromLatin1(name) + QStringLiteral("-symbolic");
    return QIcon::fromTheme(symbolic, QIcon::fromTheme(QString::fromLatin1(name)));
}

// The page of the book in folder that defines anchor; empty when none does. The pages do
// not change while the program runs, so each folder is read once.
QString PageDefining(const QString& folder, const QString& anchor) {
    static QHash<QString, QHash<QString, QString>> books;
    auto book = books.find(folder);
    if (book == books.end()) {
        QHash<QString, QString> pages;
        QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
            QString path = dir.filePath(name);
            for (const QString& defined : ReadHelpPage(path).anchors)
                if (!pages.contains(defined)) pages.insert(defined, path);
        }
        book = books.insert(folder, pages);
    }
    return book->value(anchor);
}

class HelpWindow : public QWidget {
  public:
    HelpWindow() : browser(new QTextBrowser) {
        setWindowTitle(BookTitle());
        auto* tools = new QToolBar;
        tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tools->setMovable(false);
        QAction* back = tools->addAction(ThemeIcon("go-previous"), QStringLiteral("Back"), browser,
                                         &QTextBrowser::backward);
        back->setShortcut(QKeySequence::Back);
        back->setEnabled(false);
        QAction* forward = tools->addAction(ThemeIcon("go-next"), QStringLiteral("Forward"), browser,
                                            &QTextBrowser::forward);
        forward->setShortcut(QKeySequence::Forward);
        forward->setEnabled(false);
        tools->addSeparator();
        QAction* contents = tools->addAction(ThemeIcon("go-home"), QStringLiteral("Contents"),
                                             [this] { browser->setSource(contentsPage); });
        contents->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
        auto* closing = new QAction(QStringLiteral("Close"), this);
        closing->setShortcuts({QKeySequence(QKeySequence::Close), QKeySequence(Qt::Key_Escape)});
        connect(closing, &QAction::triggered, this, &QWidget::close);
        addAction(closing);
        connect(browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
        connect(browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
        connect(browser, &QTextBrowser::sourceChanged, this, [this] {
            // The start page is titled as the book itself.
            QString page = browser->documentTitle();
            bool own = !page.isEmpty() && page != BookTitle();
            setWindowTitle(own ? page + QStringLiteral(" \u2014 ") + BookTitle() : BookTitle());
        });
        browser->document()->setDocumentMargin(12);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(tools);
        layout->addWidget(browser);
        resize(760, 680);
    }

    void Open(const QUrl& contents, const QUrl& page) {
        contentsPage = contents;
        browser->setSource(page);
    }

  private:
    static QString BookTitle() { return QStringLiteral("Zelvo Help"); }

    QTextBrowser* browser;
    QUrl contentsPage;
};

QPointer<HelpWindow> helpWindow;

} // namespace

void ShowHelpWindow(const char* page, const char* anchor) {
    QString start = QString::fromUtf8(page);
    QString target = start;
    QString fragment = anchor ? QString::fromUtf8(anchor) : QString();
    if (!fragment.isEmpty()) {
        QString found = PageDefining(QFileInfo(start).absolutePath(), fragment);
        if (found.isEmpty())
            fragment.clear();
        else
            target = found;
    }
    if (!helpWindow) helpWindow = new HelpWindow;
    QUrl url = QUrl::fromLocalFile(target);
    if (!fragment.isEmpty()) url.setFragment(fragment);
    helpWindow->Open(QUrl::fromLocalFile(start), url);
    helpWindow->show();
    // A running dialog blocks every other window but its own: while one runs, the help
    // window belongs to it, so that the director can read and scroll beside it.
    QWidget* modal = QApplication::activeModalWidget();
    helpWindow->windowHandle()->setTransientParent(modal ? modal->windowHandle() : nullptr);
    helpWindow->raise();
    helpWindow->activateWindow();
}

QWidget* ExistingHelpWindow() {
    return helpWindow.data();
}

void CloseHelpWindow() {
    delete helpWindow.data();
}

HelpPage ReadHelpPage(const QString& path) {
    HelpPage page;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return page;
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            QTextCharFormat format = fragment.fragment().charFormat();
            page.anchors += format.anchorNames();
            if (!format.anchorHref().isEmpty()) page.links += format.anchorHref();
        }
    page.anchors.removeDuplicates();
    page.links.removeDuplicates();
    return page;
}
