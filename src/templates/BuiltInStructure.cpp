/*
 * Builds each ready-made template from literal values and matches text to a structure. template_
 * picks the builder and then sets the name, which the builders leave alone. Picture slots take
 * their place from the durations before them, while texts and sound slots carry times of their own
 * in seconds. Changing a slot's duration therefore means adjusting the later text starts and the
 * sound length by hand.
 */
#include "BuiltInStructure.h"

#include "model/text/TextTrimming.h"

using namespace Qt::StringLiterals;

namespace {

using Segment = Template::Segment;
using TextItem = Template::TextItem;

// No start is given, so order matters: after a 3 second hook, the next slot begins at 3.
Segment slot(const QString &name, double duration, std::optional<QString> notes = std::nullopt)
{
    return {name, std::nullopt, duration, std::move(notes)};
}

// The sound slot under the whole picture.
Segment bed(const QString &name, double duration, std::optional<QString> notes = std::nullopt)
{
    // The length is the caller's to work out, as the sum of its picture slots' durations.
    return {name, 0.0, duration, std::move(notes)};
}

TextItem styled(const QString &words, double start, double duration, const QString &style, double y)
{
    TextItem item;
    item.text = words;
    item.start = start;
    item.duration = duration;
    item.style = style;
    item.y = y;
    return item;
}

Template talkingHead()
{
    Template plan;
    plan.notes = u"A hook, three points to camera, a call to action. Voiceover slot."_s;
    plan.video = {slot(u"Hook"_s, 3, u"The one line that makes them stay. To camera, tight."_s),
                  slot(u"Point 1"_s, 8, u"To camera. One idea."_s),
                  slot(u"Point 2"_s, 8, u"To camera, or b-roll over your voice."_s),
                  slot(u"Point 3"_s, 8, u"To camera. The payoff."_s),
                  slot(u"Call to action"_s, 4, u"What to do next: follow, comment, save."_s)};
    // 31 is the sum of the picture slots: 3 + 8 + 8 + 8 + 4.
    plan.audio = {
        bed(u"Voiceover"_s, 31, u"Record over the slots with Ctrl+R, or let the clips carry the voice."_s)};
    // The closing text starts at 27, after the hook and three points (3 + 3 × 8), and lasts the 4
    // seconds of the call to action.
    plan.texts = {styled(u"Your hook here"_s, 0, 3, u"Strong"_s, 0.18),
                  styled(u"Follow for more"_s, 27, 4, u"Strong"_s, 0.5)};
    return plan;
}

Template tutorial()
{
    Template plan;
    plan.notes = u"The result first, four numbered steps, the result again. Voiceover slot."_s;
    plan.video = {slot(u"The result"_s, 3, u"Show the finished thing first."_s),
                  slot(u"Step 1"_s, 6, u"Hands and the work, one angle."_s),
                  slot(u"Step 2"_s, 6),
                  slot(u"Step 3"_s, 6),
                  slot(u"Step 4"_s, 6),
                  slot(u"The result, again"_s, 4, u"Back to the finished thing and the ask."_s)};
    plan.audio = {bed(u"Voiceover"_s, 31, u"Record over the slots with Ctrl+R."_s)};
    // Each number covers its own step: the starts are 3, 9, 15 and 21, and the last ends at 27,
    // where the closing text and the final slot begin.
    for (int step = 1; step <= 4; ++step)
        plan.texts.append(styled(QString::number(step), 3 + 6 * (step - 1), 6, u"Classic"_s, 0.8));
    plan.texts.append(styled(u"Follow for part 2"_s, 27, 4, u"Strong"_s, 0.5));
    return plan;
}

Template montage()
{
    Template plan;
    plan.notes = u"Eight short shots under one title. Music slot."_s;
    plan.video = {slot(u"Shot 1"_s, 3, u"The strongest image first."_s)};
    // The first shot is made apart from the loop because it alone has notes. Eight shots of 3
    // seconds give the 24 of the music slot.
    for (int shot = 2; shot <= 8; ++shot)
        plan.video.append(slot(u"Shot %1"_s.arg(shot), 3));
    plan.audio = {bed(u"Music"_s, 24, u"Drop a track here; cuts land on its beats."_s)};
    plan.texts = {styled(u"Your title"_s, 0, 3, u"Strong"_s, 0.5)};
    return plan;
}

Template beforeAfter()
{
    Template plan;
    plan.notes = u"Before, the process, after, with the two labels. Music slot."_s;
    plan.video = {slot(u"Before"_s, 4, u"Same framing as the after shot."_s),
                  slot(u"The process"_s, 12, u"Fast: two or three cuts of the work."_s),
                  slot(u"After"_s, 4, u"Same framing as the before shot."_s)};
    plan.audio = {bed(u"Music"_s, 20)};
    // The second label starts at 16, once the 4 and 12 second slots are over, and ends with the
    // picture at 20.
    plan.texts = {styled(u"Before"_s, 0, 4, u"Strong"_s, 0.18), styled(u"After"_s, 16, 4, u"Strong"_s, 0.18)};
    return plan;
}

Template listicle()
{
    Template plan;
    plan.notes = u"A hook, five numbered items, a call to action. Voiceover slot."_s;
    plan.video = {slot(u"Hook"_s, 3, u"Name the list: “5 things…”."_s)};
    // Slot and number are added together so they stay paired. The numbers start at 3, 8, 13, 18
    // and 23, the last ending at 28, where the 3 second call to action brings the total to 31.
    for (int item = 1; item <= 5; ++item) {
        plan.video.append(slot(u"Item %1"_s.arg(item), 5));
        plan.texts.append(styled(u"%1 ·"_s.arg(item), 3 + 5 * (item - 1), 5, u"Classic"_s, 0.8));
    }
    plan.video.append(slot(u"Call to action"_s, 3, u"Which one did they not know? Ask."_s));
    plan.audio = {bed(u"Voiceover"_s, 31, u"Record over the slots with Ctrl+R."_s)};
    return plan;
}

} // namespace

namespace Structure {

QString title(BuiltInStructure structure)
{
    switch (structure) {
    case BuiltInStructure::talkingHead:
        return u"Talking head"_s;
    case BuiltInStructure::tutorial:
        return u"Tutorial"_s;
    case BuiltInStructure::montage:
        return u"B-roll montage"_s;
    case BuiltInStructure::beforeAfter:
        return u"Before and after"_s;
    case BuiltInStructure::listicle:
        // Leaves the switch for the return below it, so every path returns a title. Without a
        // default label, a compiler can warn when a new structure is not handled here.
        break;
    }
    return u"Listicle"_s;
}

std::optional<BuiltInStructure> named(const QString &text)
{
    // Only the ends are trimmed, so inner spacing and hyphens must match: "B-Roll Montage" finds
    // the montage by its title, but "before after" matches neither "before-after" nor "before and
    // after". Empty text matches nothing.
    const QString key = trimmedSpaceSeparators(text).toLower();
    for (BuiltInStructure structure : allCases<BuiltInStructure>()) {
        // The raw values are already lower case, so only the title needs lowering.
        if (key == rawValue(structure) || key == title(structure).toLower())
            return structure;
    }
    return std::nullopt;
}

Template template_(BuiltInStructure structure)
{
    Template plan;
    switch (structure) {
    case BuiltInStructure::talkingHead:
        plan = talkingHead();
        break;
    case BuiltInStructure::tutorial:
        plan = tutorial();
        break;
    case BuiltInStructure::montage:
        plan = montage();
        break;
    case BuiltInStructure::beforeAfter:
        plan = beforeAfter();
        break;
    case BuiltInStructure::listicle:
        plan = listicle();
        break;
    }
    // Taking the name from title keeps it the same text that named accepts, so a template's name
    // leads back to its structure.
    plan.name = title(structure);
    return plan;
}

} // namespace Structure
