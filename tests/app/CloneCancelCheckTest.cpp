// The clone-cancel switch's value and report: a value of any other form does nothing at all.
#include "app/CloneCancelCheck.h"

#include <gtest/gtest.h>

namespace {

// An empty `seconds` means the whole value must be refused. The link and the report path have no
// column because the accepted rows share the same two.
struct ValueCase
{
    const char *value;
    std::optional<double> seconds;
};

// GoogleTest finds this by the argument's type when it prints a parameter. The quotes keep a stray
// space or the empty value visible in a failure.
void PrintTo(const ValueCase &c, std::ostream *out)
{
    *out << '"' << c.value << '"';
}

class CloneCancelValues : public testing::TestWithParam<ValueCase>
{
};

TEST_P(CloneCancelValues, needThreePiecesWithAWholeNumberSecond)
{
    const auto request = CloneCancelCheck::parse(QString::fromUtf8(GetParam().value));
    // The assertion ends a mismatched row here, so inside the branch below the expected seconds
    // are present and can be dereferenced.
    ASSERT_EQ(request.has_value(), GetParam().seconds.has_value());
    if (request) {
        // Exact equality works because 3, 0.25, 10 and 2 have exact binary forms.
        EXPECT_EQ(request->seconds, *GetParam().seconds);
        EXPECT_EQ(request->link, QStringLiteral("https://x.y/r"));
        EXPECT_EQ(request->reportPath, QStringLiteral("/tmp/report.txt"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CloneCancelValues,
                         testing::Values(ValueCase {"https://x.y/r|3|/tmp/report.txt", 3.0},
                                         ValueCase {"https://x.y/r|0.25|/tmp/report.txt", 0.25},
                                         ValueCase {"https://x.y/r|1e1|/tmp/report.txt", 10.0},
                                         ValueCase {"|https://x.y/r||2||/tmp/report.txt|", 2.0},
                                         ValueCase {"https://x.y/r|3", std::nullopt},
                                         ValueCase {"https://x.y/r|3|/tmp/report.txt|extra", std::nullopt},
                                         ValueCase {"https://x.y/r|soon|/tmp/report.txt", std::nullopt},
                                         ValueCase {"https://x.y/r| 3|/tmp/report.txt", std::nullopt},
                                         ValueCase {"https://x.y/r|3 |/tmp/report.txt", std::nullopt},
                                         ValueCase {"https://x.y/r|3s|/tmp/report.txt", std::nullopt},
                                         ValueCase {"https://x.y/r|inf|/tmp/report.txt", std::nullopt},
                                         ValueCase {"https://x.y/r|nan|/tmp/report.txt", std::nullopt},
                                         ValueCase {"https://x.y/r|-1|/tmp/report.txt", std::nullopt},
                                         ValueCase {"", std::nullopt}));

TEST(CloneCancelReport, linesSayStageRunningErrorAndLog)
{
    // With no error and an empty log, this status also covers the "nil" and "[]" spellings below.
    const CloneCancelCheck::ClonerStatus running {QStringLiteral("downloading"), true, std::nullopt, {}};
    const CloneCancelCheck::ClonerStatus cancelled {
        QStringLiteral("idle"),
        false,
        QStringLiteral("Cancelled."),
        {QStringLiteral("Fetching"), QStringLiteral("say \"hi\"")}};
    EXPECT_EQ(CloneCancelCheck::beforeLine(running),
              QStringLiteral("before: stage=downloading running=true"));
    EXPECT_EQ(CloneCancelCheck::atOnceLine(running),
              QStringLiteral("at once: stage=downloading running=true error=nil"));
    // The error text goes in bare, while log entries are quoted and their inner quotes escaped.
    EXPECT_EQ(
        CloneCancelCheck::laterLine(cancelled),
        QStringLiteral(
            "2.5 s later: stage=idle running=false error=Cancelled. log=[\"Fetching\", \"say \\\"hi\\\"\"]"));
    EXPECT_EQ(CloneCancelCheck::laterLine(running),
              QStringLiteral("2.5 s later: stage=downloading running=true error=nil log=[]"));
    // One decimal is kept, so 2.54 reads 2.5.
    EXPECT_EQ(CloneCancelCheck::elapsedLine(2.54), QStringLiteral("elapsed 2.5 s"));
}

} // namespace
