/*
 * Keeps the suite's fake relay in one file-level pointer that SetUp fills and TearDown empties, so
 * relay() may be called only between the two. A copy started by a test gets its own relay too, but
 * SetUp returns before touching the QUENLO_ variables.
 */
#include "RelayEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<FakeRelay> theRelay;

class RelayEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        const QString temporary = QDir(testHome()).filePath(QStringLiteral("tmp"));
        QDir().mkpath(temporary);
        qputenv("TMPDIR", QFile::encodeName(temporary));
        theRelay = std::make_unique<FakeRelay>();
        ASSERT_TRUE(theRelay->listen());
        if (qEnvironmentVariableIsSet(kChildVariable))
            return;
        qputenv("QUENLO_API", theRelay->base().toUtf8());
        for (const char *variable : {"QUENLO_TOKEN", "QUENLO_PROFILE", "QUENLO_ACCOUNT", "QUENLO_DASHBOARD"})
            qunsetenv(variable);
    }

    // Replies and connections end through deferred deletes and Qt's network thread; the loop runs
    // a little so that they are gone before the application is.
    void TearDown() override
    {
        // The relay goes first, so that the loop below can still deliver the deferred deletes this
        // leaves behind.
        theRelay.reset();
        QDeadlineTimer settle(200);
        while (!settle.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // processEvents() does not handle deferred deletes, so they are sent explicitly.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

// Runs during static initialisation, before main. GoogleTest takes ownership of the object and
// deletes it.
[[maybe_unused]] testing::Environment *const registered = testing::AddGlobalTestEnvironment(new RelayEnvironment);

} // namespace

FakeRelay &relay()
{
    return *theRelay;
}

QString testHome()
{
    return QDir::homePath();
}
