// Text views over QsciScintillaBase (not QsciScintilla, which brings margins, brace
// styles and key handling of its own). A request from another thread is performed on
// the main thread: one that waits through a blocking queued call, one that does not
// through a queued call, so that a thread's requests keep their order. On the main
// thread every request runs at once (a blocking call there would wait for itself).
#include "platform/TextEditorView.h"

#include "shell/CommandScope.h"
#include "documents/ETextDocument.h"
#include "platform/KeyMapping.h"

#include <Qsci/qsciscintillabase.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QThread>

namespace {

bool OnMainThread() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

class TextEditorView : public QsciScintillaBase {
  public:
    explicit TextEditorView(ETextDocument* owner) : document(owner) {
        // The edit commands belong to the menus and reach the document, so that they
        // are named operations of its undo history; the component keeps none of its own.
        for (int key : {'Z', 'Y', 'X', 'C', 'V', 'A'}) {
            SendScintilla(SCI_CLEARCMDKEY, static_cast<unsigned long>(key + (SCMOD_CTRL << 16)));
            SendScintilla(SCI_CLEARCMDKEY,
                          static_cast<unsigned long>(key + ((SCMOD_CTRL | SCMOD_SHIFT) << 16)));
        }
        for (int key : {SCK_DELETE, SCK_INSERT})
            SendScintilla(SCI_CLEARCMDKEY, static_cast<unsigned long>(key + (SCMOD_SHIFT << 16)));
        SendScintilla(SCI_CLEARCMDKEY, static_cast<unsigned long>(SCK_INSERT + (SCMOD_CTRL << 16)));
        SendScintilla(SCI_CLEARCMDKEY, static_cast<unsigned long>(SCK_BACK + (SCMOD_ALT << 16)));
        // The horizontal scroll bar follows the longest line shown.
        SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
        SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
        SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT));
        setContextMenuPolicy(Qt::DefaultContextMenu);

        connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
            TEXTNOTICE notice{Sci::UpdateUI, 0, 0, 0, updated};
            Notify(notice);
        });
        connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
                [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                    TEXTNOTICE notice{Sci::Modified, position, type, length, 0};
                    Notify(notice);
                });
        connect(this, &QsciScintillaBase::SCN_HOTSPOTCLICK, this, [this](int position, int) {
            TEXTNOTICE notice{Sci::HotSpotClick, position, 0, 0, 0};
            Notify(notice);
        });
    }

  protected:
    // A key is offered to the document first (it opens the typing operation); the
    // component gets it unless the document took it.
    void keyPressEvent(QKeyEvent* e) override {
        long key = FrameworkKey(e);
        unsigned long modifiers = FrameworkModifiers(e);
        LOGICAL taken = FALSE;
        if (key) {
            CommandScope scope(EntryKind::Command);
            if (scope.Refused()) return;
            scope.Run([&] { taken = document->DoKeyActivity(10, key, modifiers); });
        }
        if (!taken) QsciScintillaBase::keyPressEvent(e);
    }

    // The window asks the document for its context menu; the component shows none.
    void contextMenuEvent(QContextMenuEvent* e) override { e->ignore(); }

  private:
    void Notify(TEXTNOTICE& notice) {
        RunEntry(EntryKind::Callback, [&] { document->OnNotify(notice.code, &notice); });
    }

    ETextDocument* document;
};

class QtTextEditor : public SpecificTextEditor {
  public:
    explicit QtTextEditor(ETextDocument* document) : view(new TextEditorView(document)) {
        auto* window = qobject_cast<QMdiSubWindow*>(static_cast<QObject*>(document->PlatformWindow()));
        if (!window) return;
        QWidget* placeholder = window->widget();
        window->setWidget(view);
        delete placeholder;
    }

    ~QtTextEditor() override { delete view.data(); }

    intptr_t Ask(int message, uintptr_t wParam, intptr_t lParam) override {
        if (!view) return 0;
        if (OnMainThread()) return Send(view, message, wParam, lParam);
        intptr_t result = 0;
        QPointer<TextEditorView> target = view;
        QMetaObject::invokeMethod(
            view.data(), [&] { result = target ? Send(target, message, wParam, lParam) : 0; },
            Qt::BlockingQueuedConnection);
        return result;
    }

    void Post(int message, uintptr_t wParam, intptr_t lParam) override {
        if (!view) return;
        if (OnMainThread()) {
            Send(view, message, wParam, lParam);
            return;
        }
        QPointer<TextEditorView> target = view;
        QMetaObject::invokeMethod(
            view.data(),
            [target, message, wParam, lParam] {
                if (target) Send(target, message, wParam, lParam);
            },
            Qt::QueuedConnection);
    }

    void ShowEnd() override {
        QPointer<TextEditorView> target = view;
        auto scroll = [target] {
            if (!target) return;
            long end = target->SendScintilla(QsciScintillaBase::SCI_GETTEXTLENGTH);
            target->SendScintilla(QsciScintillaBase::SCI_SCROLLRANGE, static_cast<unsigned long>(end), end);
        };
        if (!view) return;
        if (OnMainThread())
            scroll();
        else
            QMetaObject::invokeMethod(view.data(), scroll, Qt::QueuedConnection);
    }

    void Focus() override {
        if (view) view->setFocus();
    }

  private:
    static intptr_t Send(TextEditorView* target, int message, uintptr_t wParam, intptr_t lParam) {
        return static_cast<intptr_t>(target->SendScintilla(static_cast<unsigned int>(message),
                                                           static_cast<unsigned long>(wParam),
                                                           static_cast<long>(lParam)));
    }

    QPointer<TextEditorView> view;
};

class QtTextEditorHost : public TextEditorHost {
  public:
    std::unique_ptr<SpecificTextEditor> MakeEditor(ETextDocument* document) override {
        return std::make_unique<QtTextEditor>(document);
    }
};

} // namespace

TextEditorHost* PlatformTextEditorHost() {
    static QtTextEditorHost host;
    return &host;
}
