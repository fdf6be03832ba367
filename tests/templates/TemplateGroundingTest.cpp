// Keeping only the drafted texts whose words the reel showed on screen.
#include "templates/ReelAnalysis.h"
#include "templates/Template.h"

#include <gtest/gtest.h>

namespace {

// The start and duration are fixed, so two calls with the same words give equal items. The tests
// rely on this to rebuild an expected list and compare it whole.
Template::TextItem text(const QString &words)
{
    Template::TextItem item;
    item.text = words;
    item.start = 1;
    item.duration = 2;
    return item;
}

// Puts the words in the two places that count as shown, the listed texts and the shots' on-screen
// words. The transcript stays apart, so that a test can give words that were spoken but not shown.
ReelAnalysis shown(const QStringList &texts, const QStringList &onScreen, const QString &transcript = {})
{
    ReelAnalysis analysis;
    QList<ReelAnalysis::Text> listed;
    for (const QString &words : texts)
        listed.append({0.0, 1.0, words, {}, {}});
    QList<ReelAnalysis::Shot> shots;
    for (const QString &words : onScreen)
        shots.append({0.0, 1.0, "A shot", {}, words});
    analysis.texts = listed;
    analysis.shots = shots;
    analysis.transcript = transcript;
    return analysis;
}

TEST(TemplateGrounding, NormalizingKeepsLettersMarksAndNumbersOnly)
{
    // Punctuation vanishes without leaving a gap, so "don't e-mail" becomes two words, while a run
    // of white space of whatever kind becomes one space and is cut off at both ends. An accent
    // written as a separate mark is joined to its letter, so both spellings of "café" compare
    // equal.
    const struct
    {
        QString text;
        QString normal;
    } cases[] = {
        {"  STOP   scrolling!\n", "stop scrolling"},
        {"don't e-mail", "dont email"},
        {"Big\nSale", "big sale"},
        {"!!! 🎉", ""},
        {u"CAFE\u0301"_qs, u"caf\u00e9"_qs},
        {"café", "café"},
        {"İstanbul", u"i\u0307stanbul"_qs.normalized(QString::NormalizationForm_C)},
        {u"a\u00a0b\u2028c\u0085d"_qs, "a b c d"},
    };
    for (const auto &row : cases)
        EXPECT_EQ(Template::normalized(row.text), row.normal) << row.text.toStdString();
}

TEST(TemplateGrounding, KeepsTextsContainedInOrContainingWhatWasShown)
{
    // The blank text "  " is here because it normalizes to nothing, and an empty string is
    // contained in every other. If it counted as shown, "wholesale" would be kept.
    const ReelAnalysis analysis = shown({"Stop scrolling", "Big sale", "  ", u"cafe\u0301 time"_qs},
                                        {"3 tips to sleep well", "1"}, "follow for more");
    // A match works in both directions: "3 tips" lies within the shown "3 tips to sleep well",
    // while "Day 1 of 30" contains the shown "1". "Follow for more!" is found in the transcript
    // alone, and "!!!" has no words left to match.
    const struct
    {
        QString words;
        bool kept;
    } cases[] = {
        {"STOP scrolling!", true},
        {"3 tips", true},
        {"3 tips to sleep well tonight", true},
        {"Big\nSale", true},
        {"wholesale", false},
        {"Day 1 of 30", true},
        {"Café time", true},
        {"cafe time", false},
        {"Follow for more!", false},
        {"!!!", false},
    };
    Template drafted;
    drafted.name = "Name";
    drafted.notes = "Notes";
    drafted.video = {{"Talking head", 0.0, 3, {}}};
    drafted.audio = {{"Music: calm", 0.0, 3, ""}};
    for (const auto &row : cases)
        drafted.texts.append(text(row.words));
    const Template::Grounded result = drafted.keepingGroundedTexts(analysis);
    QList<Template::TextItem> kept;
    QStringList dropped;
    // Both expected lists follow the order of the rows, so the comparisons check order too. The
    // dropped words are expected as drafted, not normalized.
    for (const auto &row : cases) {
        if (row.kept)
            kept.append(text(row.words));
        else
            dropped.append(row.words);
    }
    EXPECT_EQ(result.template_.texts, kept);
    EXPECT_EQ(result.dropped, dropped);
    // With the drafted texts put back, equality shows that the name, notes, video and audio came
    // through unchanged.
    Template rest = result.template_;
    rest.texts = drafted.texts;
    EXPECT_EQ(rest, drafted);
}

TEST(TemplateGrounding, WithoutOnScreenWordsEveryTextIsDropped)
{
    Template drafted;
    drafted.video = {{"Shot", 0.0, 2, {}}};
    drafted.texts = {text("Tip one"), text("Tip two")};
    // The transcript holds both tips word for word, yet nothing was on screen, and that must not
    // be taken as a reason to keep everything.
    const Template::Grounded result = drafted.keepingGroundedTexts(shown({}, {}, "tip one tip two"));
    EXPECT_TRUE(result.template_.texts.isEmpty());
    EXPECT_EQ(result.dropped, (QStringList {"Tip one", "Tip two"}));
    EXPECT_EQ(result.template_.video, drafted.video);

    const Template::Grounded none = Template {}.keepingGroundedTexts(shown({"x"}, {}));
    EXPECT_EQ(none.template_, Template {});
    EXPECT_TRUE(none.dropped.isEmpty());
}

} // namespace
