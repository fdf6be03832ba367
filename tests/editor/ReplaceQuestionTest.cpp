/*
 * Checks which alert, if any, a replacement leads to, and what each of its buttons answers.
 * questionRows() pairs each question with the texts it should produce. The parameterised test runs
 * once per row and compares title, message, buttons and cancel index, while the last test builds
 * its own copy of the rows and picks two by index to check the answers.
 */
#include "media/clips/ReplaceQuestion.h"
#include "fixtures/Builders.h"

#include <gtest/gtest.h>

namespace {

struct QuestionRow
{
    const char *name;
    ReplaceQuestion question;
    // Empty when no alert is shown.
    QString title;
    QString message;
    QStringList buttons;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QuestionRow. A failing parameter is then printed by its name instead of as raw bytes.
void PrintTo(const QuestionRow &row, std::ostream *out)
{
    *out << row.name;
}

QList<QuestionRow> questionRows()
{
    // Name and length together decide the wording: Beach at its full 2 s is "the file", while
    // Beach cut to 1.5 s, or the same asset under the name "Opening", is "the clip".
    const MediaAsset beach = make::asset(MediaKind::video, 2, QStringLiteral("Beach"));
    const MediaAsset photo = make::asset(MediaKind::image, 60, QStringLiteral("Dog"));
    // Both targets run 5 s, so the first row sets 0:05.00 against 0:02.00 and offers "Use
    // 0:02.00".
    const Clip slot = make::placeholder(0, 5, QStringLiteral("Intro"));
    const Clip regular = make::clip(0, 5);
    return {
        {"shorterWholeFileIntoSlot",
         {slot, QStringLiteral("Intro"), beach, true, QStringLiteral("Beach"), 2, false},
         QStringLiteral("“Beach” is shorter than the slot “Intro”."),
         QStringLiteral(
             "“Intro” runs 0:05.00; the file runs 0:02.00. Use the file's own length, or fill what "
             "is left with a slot."),
         {QStringLiteral("Use 0:02.00"), QStringLiteral("Fill the Rest"), QStringLiteral("Cancel")}},
        {"shorterPartOfAFileIntoAClip",
         {regular, QStringLiteral("Sea"), beach, true, QStringLiteral("Beach"), 1.5, true},
         QStringLiteral("Replace “Sea” with the shorter “Beach”?"),
         QStringLiteral(
             "“Sea” runs 0:05.00; the clip runs 0:01.50. Use the clip's own length, or fill what is "
             "left with a slot."),
         {QStringLiteral("Use 0:01.50"), QStringLiteral("Fill the Rest"), QStringLiteral("Cancel")}},
        {"longEnoughForASlot",
         {slot, QStringLiteral("Intro"), beach, false, QStringLiteral("Beach"), 6, false},
         {},
         {},
         {}},
        {"longEnoughAndPickedForTheClip",
         {regular, QStringLiteral("Sea"), beach, false, QStringLiteral("Beach"), 2, true},
         {},
         {},
         {}},
        {"wholeFileDroppedOnAClip",
         {regular, QStringLiteral("Sea"), beach, false, QStringLiteral("Beach"), 2, false},
         QStringLiteral("Replace “Sea” with “Beach”?"),
         QStringLiteral(
             "The file takes this clip's spot and length (0:05.00), starting from its beginning. You "
             "can undo this."),
         {QStringLiteral("Replace"), QStringLiteral("Cancel")}},
        {"renamedSourceIsAClip",
         {regular, QStringLiteral("Sea"), beach, false, QStringLiteral("Opening"), 2, false},
         QStringLiteral("Replace “Sea” with “Opening”?"),
         QStringLiteral("The clip takes this clip's spot and length (0:05.00). You can undo this."),
         {QStringLiteral("Replace"), QStringLiteral("Cancel")}},
        {"wholePhotoIsAFile",
         {make::placeholder(0, 90, QStringLiteral("Intro")), QStringLiteral("Intro"), photo, true,
          QStringLiteral("Dog"), 60, true},
         QStringLiteral("“Dog” is shorter than the slot “Intro”."),
         QStringLiteral(
             "“Intro” runs 1:30.00; the file runs 1:00.00. Use the file's own length, or fill what "
             "is left with a slot."),
         {QStringLiteral("Use 1:00.00"), QStringLiteral("Fill the Rest"), QStringLiteral("Cancel")}},
    };
}

class ReplacementAlert : public testing::TestWithParam<QuestionRow>
{
};

} // namespace

TEST_P(ReplacementAlert, asksWithTheTextsOnlyWhenNeeded)
{
    const QuestionRow &row = GetParam();
    const std::optional<ReplaceAlert> alert = replacementAlert(row.question);
    // An empty title marks a row that expects no alert, so its message and buttons are not
    // compared.
    if (row.title.isEmpty()) {
        EXPECT_FALSE(alert.has_value());
        return;
    }
    // Stops here on a missing alert, because the lines below dereference it.
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->request.title, row.title);
    EXPECT_EQ(alert->request.message, row.message);
    EXPECT_EQ(alert->request.buttons, row.buttons);
    // Cancel comes last in each row: index 2 of three buttons, index 1 of two.
    EXPECT_EQ(alert->request.cancelButton, row.buttons.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(Questions, ReplacementAlert, testing::ValuesIn(questionRows()));

TEST(ReplacementAlert, buttonsAnswerShortenFillOrCancel)
{
    // The rows are picked by position: 0 is the length question, 4 the plain confirmation. Both
    // must yield an alert, as the results are dereferenced unchecked, so a row inserted before
    // them means changing these indexes.
    const QList<QuestionRow> rows = questionRows();
    const ReplaceAlert length = *replacementAlert(rows[0].question);
    const ReplaceAlert confirmation = *replacementAlert(rows[4].question);
    // Button 0 answers shorten in both alerts, although the confirmation labels it "Replace". An
    // index of -1 matches no button and counts as cancel.
    const std::tuple<const ReplaceAlert *, int, ReplaceChoice> cases[] = {
        {&length, 0, ReplaceChoice::shorten},       {&length, 1, ReplaceChoice::fill},
        {&length, 2, ReplaceChoice::cancel},        {&length, -1, ReplaceChoice::cancel},
        {&confirmation, 0, ReplaceChoice::shorten}, {&confirmation, 1, ReplaceChoice::cancel},
    };
    for (const auto &[alert, button, choice] : cases)
        EXPECT_EQ(alert->answer(button), choice)
            << alert->request.title.toStdString() << " button " << button;
}
