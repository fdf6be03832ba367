#include "RelayMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

FakeRelay *theRelay = nullptr;
QString theHome;

void makePrivateHome(const QString &home)
{
    qputenv("HOME", QFile::encodeName(home));
    const std::pair<const char *, const char *> folders[] = {
        {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},
        {"XDG_STATE_HOME", "state"}, {"TMPDIR", "tmp"},
    };
    for (const auto &[variable, name] : folders) {
        QDir(home).mkpath(QString::fromLatin1(name));
        qputenv(variable, QFile::encodeName(QDir(home).filePath(QString::fromLatin1(name))));
    }
}

} // namespace

FakeRelay &relay()
{
    return *theRelay;
}

QString testHome()
{
    return theHome;
}

int main(int argc, char **argv)
{
    std::unique_ptr<QTemporaryDir> home;
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        theHome = qEnvironmentVariable("HOME");
    } else {
        home = std::make_unique<QTemporaryDir>();
        theHome = home->path();
        makePrivateHome(theHome);
        for (const char *variable : {"QUENLO_TOKEN", "QUENLO_PROFILE", "QUENLO_ACCOUNT", "QUENLO_DASHBOARD"})
            qunsetenv(variable);
    }
    QCoreApplication application(argc, argv);
    FakeRelay fake;
    if (!fake.listen())
        return 2;
    theRelay = &fake;
    qputenv("QUENLO_API", fake.base().toUtf8());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
