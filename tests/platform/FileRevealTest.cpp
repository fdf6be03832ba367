// Revealing a file asks the file manager on the session bus to show it: a copy of the suite
// reveals on a private bus of its own, where a stand-in file manager records the call.
#include "platform/desktop/FileReveal.h"
#include "fixtures/SuiteMain.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QString kService = QStringLiteral("org.freedesktop.FileManager1");

struct FileManager : QDBusVirtualObject
{
    QStringList shown;

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() != QLatin1String("ShowItems"))
            return false;
        shown += message.arguments().value(0).toStringList();
        connection.send(message.createReply());
        return true;
    }
    QString introspect(const QString &) const override { return {}; }
};

TEST(FileRevealChild, Reveal)
{
    if (!qEnvironmentVariableIsSet(fixtures::kChildVariable))
        GTEST_SKIP() << "runs only in a copy started by FileReveal.asksTheFileManagerOnTheSessionBus";
    FileReveal::reveal(qEnvironmentVariable("VISTREL_REVEAL_PATH"));
    // A round trip to the bus: the call made before it has gone out.
    std::printf("manager=%d\n",
                int(QDBusConnection::sessionBus().interface()->isServiceRegistered(kService)));
}

TEST(FileReveal, asksTheFileManagerOnTheSessionBus)
{
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address"});
    ASSERT_TRUE(daemon.waitForReadyRead(30000)) << "dbus-daemon did not start";
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("file-manager"));
        ASSERT_TRUE(bus.isConnected());
        FileManager manager;
        ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager));
        ASSERT_TRUE(bus.registerService(kService));

        const QString path = QStringLiteral("/home/someone/My Videos/Vistrel.md");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(fixtures::kChildVariable, "1");
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        environment.insert(QStringLiteral("VISTREL_REVEAL_PATH"), path);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=FileRevealChild.Reveal"});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_TRUE(child.readAllStandardOutput().contains("manager=1\n"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !manager.shown.isEmpty(); }, 30000));
        EXPECT_EQ(manager.shown, QStringList {QUrl::fromLocalFile(path).toString()});
        bus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
    daemon.terminate();
    daemon.waitForFinished(30000);
}

} // namespace
