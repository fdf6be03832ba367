// The five built-in structures: their names, their lookup by what people type, and their slots and
// texts.
#include "templates/BuiltInStructure.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(BuiltInStructure, CasesInOrderWithRawValuesAndTitles)
{
    // Joining all the cases into one line checks their number, their order and each pairing of raw
    // value and title at once. A structure added, renamed or moved has to be changed here too.
    QStringList listed;
    for (BuiltInStructure structure : allCases<BuiltInStructure>())
        listed.append(rawValue(structure) + u'=' + Structure::title(structure));
    EXPECT_EQ(listed.join(u", ").toStdString(),
              "talking-head=Talking head, tutorial=Tutorial, montage=B-roll montage, "
              "before-after=Before and after, listicle=Listicle");
}

TEST(BuiltInStructure, NamedTakesRawValuesAndTitlesInAnyCaseTrimmedOfSpaces)
{
    // Case is ignored and spaces at the ends are dropped, among them a tab, a no-break space and
    // an em space, but a line break is not. The rest has to match in full: part of a title, or an
    // underscore for the hyphen, finds nothing.
    const struct
    {
        const char *text;
        std::optional<BuiltInStructure> structure;
    } cases[] = {
        {"Talking head", BuiltInStructure::talkingHead},
        {"  talking-head\t", BuiltInStructure::talkingHead},
        {"\u00A0talking-head\u2003", BuiltInStructure::talkingHead},
        {"TUTORIAL", BuiltInStructure::tutorial},
        {"b-roll montage", BuiltInStructure::montage},
        {"montage", BuiltInStructure::montage},
        {"before and after", BuiltInStructure::beforeAfter},
        {"Before-After", BuiltInStructure::beforeAfter},
        {"listicle", BuiltInStructure::listicle},
        {"talking head\n", std::nullopt},
        {"b-roll", std::nullopt},
        {"talking_head", std::nullopt},
        {"", std::nullopt},
    };
    // The two escaped spaces take several bytes in these literals, so the text has to be read as
    // UTF-8 to become the single characters meant.
    for (const auto &row : cases)
        EXPECT_EQ(Structure::named(QString::fromUtf8(row.text)), row.structure) << row.text;
}

// "Hook 3, Point 1 8": each segment's name and duration, in order.
QString slotsOf(const QList<Template::Segment> &segments)
{
    QStringList names;
    // Whole numbers of seconds come out without decimals, so a duration of 3.0 reads "3" in the
    // table below.
    for (const Template::Segment &segment : segments)
        names.append(u"%1 %2"_s.arg(segment.name).arg(segment.duration));
    return names.join(u", ");
}

// "Your hook here 0+3 Strong 0.18": each text's words, start, duration, style and height.
QString textsOf(const QList<Template::TextItem> &texts)
{
    QStringList lines;
    // Style and height are read without asking whether they are set, so this only takes texts that
    // have both. The template's test checks that the remaining fields are empty.
    for (const Template::TextItem &text : texts)
        lines.append(u"%1 %2+%3 %4 %5"_s.arg(text.text)
                         .arg(text.start)
                         .arg(text.duration)
                         .arg(*text.style)
                         .arg(*text.y));
    return lines.join(u", ");
}

TEST(BuiltInStructure, EachTemplateHasItsSlotsTextsAndNotes)
{
    // The numbers in a row depend on each other. In the tutorial the first slot lasts 3 seconds
    // and each step 6, so the step labels start at 3, 9, 15 and 21, and the closing text at 27,
    // where the last slot begins. Changing one duration means changing the starts after it and the
    // length of the audio.
    const struct
    {
        BuiltInStructure structure;
        const char *video;
        const char *audio;
        const char *texts;
        const char *notes;
    } cases[] = {
        {BuiltInStructure::talkingHead, "Hook 3, Point 1 8, Point 2 8, Point 3 8, Call to action 4",
         "Voiceover 31", "Your hook here 0+3 Strong 0.18, Follow for more 27+4 Strong 0.5",
         "A hook, three points to camera, a call to action. Voiceover slot."},
        {BuiltInStructure::tutorial,
         "The result 3, Step 1 6, Step 2 6, Step 3 6, Step 4 6, The result, again 4", "Voiceover 31",
         "1 3+6 Classic 0.8, 2 9+6 Classic 0.8, 3 15+6 Classic 0.8, 4 21+6 Classic 0.8, "
         "Follow for part 2 27+4 Strong 0.5",
         "The result first, four numbered steps, the result again. Voiceover slot."},
        {BuiltInStructure::montage,
         "Shot 1 3, Shot 2 3, Shot 3 3, Shot 4 3, Shot 5 3, Shot 6 3, Shot 7 3, Shot 8 3", "Music 24",
         "Your title 0+3 Strong 0.5", "Eight short shots under one title. Music slot."},
        {BuiltInStructure::beforeAfter, "Before 4, The process 12, After 4", "Music 20",
         "Before 0+4 Strong 0.18, After 16+4 Strong 0.18",
         "Before, the process, after, with the two labels. Music slot."},
        {BuiltInStructure::listicle,
         "Hook 3, Item 1 5, Item 2 5, Item 3 5, Item 4 5, Item 5 5, Call to action 3", "Voiceover 31",
         "1 · 3+5 Classic 0.8, 2 · 8+5 Classic 0.8, 3 · 13+5 Classic 0.8, 4 · 18+5 Classic 0.8, "
         "5 · 23+5 Classic 0.8",
         "A hook, five numbered items, a call to action. Voiceover slot."},
    };
    for (const auto &row : cases) {
        const Template plan = Structure::template_(row.structure);
        const std::string name = rawValue(row.structure).toStdString();
        EXPECT_EQ(plan.name, Structure::title(row.structure)) << name;
        EXPECT_EQ(plan.notes, QString::fromUtf8(row.notes)) << name;
        EXPECT_FALSE(plan.source) << name;
        EXPECT_EQ(slotsOf(plan.video).toStdString(), row.video) << name;
        EXPECT_EQ(slotsOf(plan.audio).toStdString(), row.audio) << name;
        EXPECT_EQ(textsOf(plan.texts).toStdString(), row.texts) << name;

        double picture = 0;
        // Picture slots carry no start of their own; their place follows from the order and the
        // durations before them. That is why the length is added up here.
        for (const Template::Segment &segment : plan.video) {
            EXPECT_FALSE(segment.start) << name << " " << segment.name.toStdString();
            picture += segment.duration;
        }
        EXPECT_EQ(plan.audio.first().start, 0.0) << name;
        // The one audio slot has to span the whole picture: 3 + 8 + 8 + 8 + 4 gives the 31 of the
        // talking head's voiceover. The durations are whole numbers, so the sum is exact and needs
        // no tolerance.
        EXPECT_EQ(picture, plan.audio.first().duration) << name;
        for (const Template::TextItem &text : plan.texts)
            EXPECT_TRUE(!text.x && !text.size && !text.color && !text.uppercase) << name;
        // Building the same structure twice gives equal templates, so nothing in one may vary from
        // call to call.
        EXPECT_EQ(Structure::template_(row.structure), plan) << name;
    }
}

TEST(BuiltInStructure, SlotNotesSpeakLinuxKeys)
{
    // The notes are compared word for word, curly quotes and ellipsis included. Only the talking
    // head's voiceover note offers the clips' own sound as another choice.
    const Template talkingHead = Structure::template_(BuiltInStructure::talkingHead);
    EXPECT_EQ(talkingHead.video.first().notes, u"The one line that makes them stay. To camera, tight."_s);
    EXPECT_EQ(talkingHead.audio.first().notes,
              u"Record over the slots with Ctrl+R, or let the clips carry the voice."_s);
    const Template listicle = Structure::template_(BuiltInStructure::listicle);
    EXPECT_EQ(listicle.video.first().notes, u"Name the list: “5 things…”."_s);
    EXPECT_EQ(listicle.audio.first().notes, u"Record over the slots with Ctrl+R."_s);
    const Template tutorial = Structure::template_(BuiltInStructure::tutorial);
    // Notes are optional for each slot: index 2 is "Step 2", which has none, and neither has the
    // music of the before and after.
    EXPECT_FALSE(tutorial.video[2].notes);
    EXPECT_FALSE(Structure::template_(BuiltInStructure::beforeAfter).audio.first().notes);
}

TEST(BuiltInStructure, EveryTemplateIsValidAndReadsBackEqual)
{
    for (BuiltInStructure structure : allCases<BuiltInStructure>()) {
        const Template plan = Structure::template_(structure);
        const std::string name = rawValue(structure).toStdString();
        EXPECT_TRUE(plan.validate().ok()) << name;
        const Result<QByteArray> data = plan.data();
        // Fatal, because the next line reads the bytes through the result, which holds them only
        // on success.
        ASSERT_TRUE(data.ok()) << name;
        const auto read = Template::read(data->toStdString());
        ASSERT_TRUE(read.ok()) << name;
        // What was written must give back an equal template, so a field that the writer or the
        // reader dropped would show up here.
        EXPECT_EQ(*read, plan) << name;
    }
}

} // namespace
