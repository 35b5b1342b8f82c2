// The program's own code as the checks over it read it: every .cpp and .h file under
// framework/ and tournament/ of the source tree, with its // comments taken out, since a
// comment may show how a thing is named and only code names one. For test binaries that
// have Qt.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

inline QStringList ProgramSources() {
    static const QRegularExpression comment(QStringLiteral("//[^\n]*"));
    QStringList sources;
    for (const char* folder : {"/framework", "/tournament"}) {
        QDirIterator files(QStringLiteral(ZELVO_TEST_DATA "/..") + QString::fromLatin1(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly)) sources << QString::fromUtf8(file.readAll()).remove(comment);
        }
    }
    return sources;
}
