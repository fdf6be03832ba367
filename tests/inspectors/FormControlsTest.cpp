// The inspector's number field on its own: what reaches the callback for each way a person
// changes the field.
#include "inspectors/FieldNumber.h"
#include "inspectors/widgets/NumberField.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A field in a window beside a button that takes the focus away.
struct FieldTest : testing::Test
{
    FieldTest()
    {
        auto *layout = new QVBoxLayout(&window);
        // The callback records each commit and then, like a real owner, hands the number back to
        // the field. With `applies` off it stands for an owner that ignores the commit.
        field = new NumberField({QStringLiteral("X"), QStringLiteral("%"), [this](double n) {
                                     commits.push_back(n);
                                     if (applies)
                                         field->setValue(n);
                                 }});
        other = new QPushButton(QStringLiteral("Other"));
        // The layout gives both widgets to the window, which deletes them with itself.
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The window gives its first field the focus when it opens; each test starts elsewhere.
    void SetUp() override { focus(other); }

    // A failed wait ends only this helper, not the test that called it.
    void focus(QWidget *widget)
    {
        widget->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->hasFocus(); }, 5000));
    }

    // Replaces the text but commits nothing; the caller chooses between Return and moving the
    // focus.
    void type(const QString &text)
    {
        focus(field->edit());
        field->edit()->selectAll();
        QTest::keyClicks(field->edit(), text);
    }

    QString text() const { return field->edit()->text(); }

    QWidget window;
    NumberField *field = nullptr;
    QPushButton *other = nullptr;
    // A vector: comparing two empty QLists passes a null pointer to memcmp.
    std::vector<double> commits;
    bool applies = true;
};

TEST_F(FieldTest, typedTextsCommitOnceOrComeBackAsTheValue)
{
    const struct
    {
        const char *typed;
        std::optional<double> commit;
    } rows[] = {{"50%", 50},  {" 7 % ", 7}, {"1,5", {}}, {"1e2", 100},  {"-0", {}},
                {"word", {}}, {"nan", {}},  {"inf", {}}, {"0x1p3", {}}, {"1e999", {}}};
    for (const auto &row : rows) {
        // Each row starts from 0, and the commits are cleared after that, so only what the typing
        // causes is counted.
        field->setValue(0);
        commits.clear();
        type(QString::fromLatin1(row.typed));
        QTest::keyClick(field->edit(), Qt::Key_Return);
        // Return and then leaving are two chances to commit, and a changed number may use only one
        // of them.
        focus(other);
        EXPECT_EQ(commits, row.commit ? std::vector<double> {*row.commit} : std::vector<double> {})
            << row.typed;
        // Refused text is replaced by the unchanged value, here "0.0". "-0" ends the same way,
        // because it equals the 0 already there.
        EXPECT_EQ(text(), formatFieldNumber(row.commit.value_or(0))) << row.typed;
    }
}

TEST_F(FieldTest, returnKeepsTheTypedTextUntilFocusLeaves)
{
    type(QStringLiteral("12"));
    QTest::keyClick(field->edit(), Qt::Key_Return);
    EXPECT_EQ(commits, std::vector<double> {12});
    // The callback has already set the value to 12, but a focused field is not reformatted under
    // the cursor. "12.0" appears only on leaving.
    EXPECT_EQ(text(), QStringLiteral("12"));
    EXPECT_TRUE(field->edit()->hasFocus());
    focus(other);
    EXPECT_EQ(commits, std::vector<double> {12});
    EXPECT_EQ(text(), QStringLiteral("12.0"));
}

TEST_F(FieldTest, typedTextSurvivesAnOutsideChangeWhileFocused)
{
    type(QStringLiteral("4"));
    // The outside value does not replace the draft. On leaving, 4 is compared with the new 9,
    // differs, and is committed.
    field->setValue(9);
    EXPECT_EQ(text(), QStringLiteral("4"));
    focus(other);
    EXPECT_EQ(commits, std::vector<double> {4});
}

TEST_F(FieldTest, tabbingThroughARoundedValueCommitsNothing)
{
    field->setValue(12.345);
    EXPECT_EQ(text(), QStringLiteral("12.3"));
    // The text was never touched, so the rounded "12.3" is not read back, which would have cut
    // 12.345 down to 12.3.
    focus(field->edit());
    focus(other);
    EXPECT_TRUE(commits.empty());
    EXPECT_EQ(field->value(), 12.345);
}

TEST_F(FieldTest, anIgnoredCommitShowsTheValueOnceFocusLeaves)
{
    // The owner drops the commit, so the value stays 3. The typed "8" may stand while the field
    // has focus but must not outlast it.
    applies = false;
    field->setValue(3);
    type(QStringLiteral("8"));
    QTest::keyClick(field->edit(), Qt::Key_Return);
    EXPECT_EQ(text(), QStringLiteral("8"));
    focus(other);
    EXPECT_EQ(text(), QStringLiteral("3.0"));
}

} // namespace
