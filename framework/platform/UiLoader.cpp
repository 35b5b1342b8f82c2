// The program's one QUiLoader. Widgets named in an interface file are made through it,
// so that the program's own list, table and stepper widgets can stand in files too.
#include "platform/UiLoader.h"

#include "platform/DialogWidgets.h"
#include "base/Resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUiLoader>
#include <QWidget>

#include <string>

namespace {

class ZelvoUiLoader : public QUiLoader {
  public:
    // Relative paths inside a file (icons) are taken from the file's own folder.
    explicit ZelvoUiLoader(const QString& folder) { setWorkingDirectory(QDir(folder)); }

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        QWidget* widget = nullptr;
        if (className == QLatin1String("ZelvoStepper"))
            widget = new ZelvoStepper(parent);
        else if (className == QLatin1String("ZelvoListPlaceholder"))
            widget = new ZelvoListPlaceholder(parent);
        else if (className == QLatin1String("ZelvoTablePlaceholder"))
            widget = new ZelvoTablePlaceholder(parent);
        else
            return QUiLoader::createWidget(className, parent, name);
        widget->setObjectName(name);
        return widget;
    }
};

} // namespace

QWidget* LoadInterface(const char* layout, QWidget* parent) {
    char path[ResourcePathSize];
    std::string file = std::string(layout) + ".ui";
    if (!GetDOSResource(file.c_str(), path, sizeof path)) return nullptr;
    QFile ui(QString::fromUtf8(path));
    if (!ui.open(QIODevice::ReadOnly)) return nullptr;
    ZelvoUiLoader loader(QFileInfo(ui).absolutePath());
    return loader.load(&ui, parent);
}
