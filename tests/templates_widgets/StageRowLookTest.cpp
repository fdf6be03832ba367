// The progress rows' looks for every pairing of a row's stage and the cloner's, with and without an
// error, and a panel drawing them.
#include "templates/widgets/CloneProgressPanel.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using Stage = ReelCloner::Stage;
using Mark = StageRowLook::Mark;

// One letter a row: P passed, X failed, S spinner, O waiting; then '*' for semibold and '+' for the
// primary colour.
QString describe(const StageRowLook &look)
{
    static const char letters[] = {'P', 'X', 'S', 'O'};
    QString text(QChar::fromLatin1(letters[int(look.mark)]));
    if (look.semibold)
        text += u'*';
    if (look.primary)
        text += u'+';
    return text;
}

TEST(StageRowLook, EveryRowAgainstEveryStageWithAndWithoutAnError)
{
    const struct
    {
        Stage current;
        bool failed;
        const char *rows; // downloading, analyzing, drafting, creating
    } cases[] = {
        {Stage::downloading, false, "S*+ O O O"}, {Stage::downloading, true, "X*+ O O O"},
        {Stage::analyzing, false, "P+ S*+ O O"},  {Stage::analyzing, true, "P+ X*+ O O"},
        {Stage::drafting, false, "P+ P+ S*+ O"},  {Stage::drafting, true, "P+ P+ X*+ O"},
        {Stage::creating, false, "P+ P+ P+ S*+"}, {Stage::creating, true, "P+ P+ P+ X*+"},
        {Stage::done, false, "P+ P+ P+ P+"},      {Stage::done, true, "P+ P+ P+ P+"},
    };
    for (const auto &row : cases) {
        QStringList shown;
        for (const Stage stage : CloneProgressPanel::stages())
            shown << describe(stageRowLook(stage, row.current, row.failed));
        EXPECT_EQ(shown.join(u' '), QString::fromLatin1(row.rows))
            << ReelCloner::stageName(row.current).toStdString() << (row.failed ? " failed" : "");
    }
}

TEST(StageRowLook, ThePanelsRowsCarryTheirTitlesAndTheLookOfTheStage)
{
    CloneProgressPanel panel;
    panel.setStage(Stage::drafting, true);
    const QStringList titles {QStringLiteral("Fetching the reel"), QStringLiteral("Watching it"),
                              QStringLiteral("Planning the video"), QStringLiteral("Building the project")};
    for (int index = 0; index < 4; ++index) {
        const CloneProgressRow *row = panel.row(index);
        EXPECT_EQ(row->title()->text(), titles[index]);
        EXPECT_EQ(row->look(), stageRowLook(CloneProgressPanel::stages()[index], Stage::drafting, true));
        EXPECT_EQ(row->title()->font().weight(), index == 2 ? QFont::DemiBold : QFont::Normal);
        EXPECT_EQ(row->title()->font().pixelSize(), 12);
    }
    EXPECT_NE(panel.row(0)->title()->palette().color(QPalette::WindowText),
              panel.row(3)->title()->palette().color(QPalette::WindowText));
}

} // namespace
