// Settings in "Zelvo/Zelvo.ini" under the user's config folder (UTF-8), and credentials
// in the desktop's credential store. QtKeychain answers asynchronously, so each call
// waits in a local loop, at most ten seconds; where no credential store answers,
// nothing is kept.
#include "platform/PreferenceStores.h"

#include "shell/EPrefers.h"

#include <QEventLoop>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <qt6keychain/keychain.h>

namespace {

constexpr const char* CredentialService = "Zelvo";
constexpr int CredentialWaitMilliseconds = 10000;

class SettingsStore : public PreferenceStore {
  public:
    LOGICAL Fetch(const char* key, std::string& value) override {
        QVariant stored = Settings().value(QString::fromUtf8(key));
        if (!stored.isValid()) return FALSE;
        // A hand-edited "MRU1=301,/x" without quotes reads back as a list: join it.
        value = (stored.canConvert<QStringList>() && stored.typeId() == QMetaType::QStringList
                     ? stored.toStringList().join(QStringLiteral(","))
                     : stored.toString())
                    .toStdString();
        return TRUE;
    }
    void Store(const char* key, const char* value) override {
        Settings().setValue(QString::fromUtf8(key), QString::fromUtf8(value));
    }
    void Remove(const char* key) override { Settings().remove(QString::fromUtf8(key)); }
    LOGICAL Sync() override {
        Settings().sync();
        return Settings().status() == QSettings::NoError ? TRUE : FALSE;
    }

  private:
    QSettings& Settings() {
        if (!settings) {
            QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
            settings = std::make_unique<QSettings>(folder + QStringLiteral("/Zelvo/Zelvo.ini"),
                                                   QSettings::IniFormat);
        }
        return *settings;
    }
    std::unique_ptr<QSettings> settings;
};

class KeychainStore : public CredentialStore {
  public:
    LOGICAL Read(const char* key, std::string& value) override {
        QKeychain::ReadPasswordJob job(QString::fromUtf8(CredentialService));
        job.setAutoDelete(false);
        job.setKey(QString::fromUtf8(key));
        if (!Run(job)) return FALSE;
        value = job.textData().toStdString();
        return TRUE;
    }
    LOGICAL Write(const char* key, const char* value) override {
        QKeychain::WritePasswordJob job(QString::fromUtf8(CredentialService));
        job.setAutoDelete(false);
        job.setKey(QString::fromUtf8(key));
        job.setTextData(QString::fromUtf8(value));
        return Run(job);
    }
    void Remove(const char* key) override {
        QKeychain::DeletePasswordJob job(QString::fromUtf8(CredentialService));
        job.setAutoDelete(false);
        job.setKey(QString::fromUtf8(key));
        Run(job);
    }

  private:
    // A store that does not answer in time counts as none: nothing is kept.
    static LOGICAL Run(QKeychain::Job& job) {
        QEventLoop loop;
        bool finished = false;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        QTimer::singleShot(CredentialWaitMilliseconds, &loop, &QEventLoop::quit);
        job.start();
        if (!finished) loop.exec();
        return finished && job.error() == QKeychain::NoError ? TRUE : FALSE;
    }
};

} // namespace

void InstallPlatformPreferenceStores() {
    static SettingsStore settings;
    static KeychainStore keychain;
    SetPreferenceStore(&settings);
    SetCredentialStore(&keychain);
}
