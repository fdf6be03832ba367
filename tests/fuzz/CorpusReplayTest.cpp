// Every fuzz target's checked-in corpus, replayed through the target's own check: the seeds, and
// each input a fuzzer once found a fault with, so that fault cannot come back unseen.
#include "FuzzTarget.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

// Names the target where GoogleTest shows a test's parameter.
void PrintTo(const FuzzTarget &target, std::ostream *out)
{
    *out << target.name;
}

namespace {

class CorpusReplay : public testing::TestWithParam<FuzzTarget>
{
protected:
    // Also after a failed assertion, so no target's threads outlive its test.
    void TearDown() override
    {
        if (GetParam().finish)
            GetParam().finish();
    }
};

TEST_P(CorpusReplay, keepsEveryPromiseOnItsCorpus)
{
    const QDir folder(QStringLiteral(VISTREL_FUZZ_CORPORA) + QLatin1Char('/')
                      + QLatin1StringView(GetParam().name));
    const QStringList inputs = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty()) << "no corpus in " << folder.path().toStdString();
    for (const QString &name : inputs) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const std::optional<QString> broken = GetParam().check(file.readAll());
        EXPECT_FALSE(broken) << name.toStdString() << ": " << broken.value_or(QString()).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, testing::ValuesIn(fuzzTargets().begin(), fuzzTargets().end()),
                         [](const testing::TestParamInfo<FuzzTarget> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
