/*
 * Turns a seed into a complete plan for one race and prints a plan as text. planFor draws from one
 * SeededRandom, passing it by reference to the helpers: first the build, then client 0, client 1,
 * the outside writes, the way the editors end and the second editor. Since each draw moves the
 * shared generator on, adding, dropping or reordering one changes what the same seed gives from
 * there on. Nothing runs here: requests are lists of command-line arguments, drawn without
 * tracking what the project holds by then.
 */
#include "WritersPlan.h"

#include "fixtures/SeededRandom.h"

namespace Writers {

namespace {

QString time(SeededRandom &random, double low, double high)
{
    // Whole values print without a decimal point and the others with one, as in "2" and "2.5".
    return QString::number(random.onGrid(low, high, 0.5));
}

QString videoClip(SeededRandom &random)
{
    // The number is drawn blind, so an edit can name a clip the first video track doesn't have at
    // that moment.
    return QStringLiteral("v1:%1").arg(random.integer(1, 4));
}

// The edits that take nothing away: a client's marker stays wherever they move it.
constexpr int kKeepingEdits = 11;

// An edit of the project that builds it, by either road's rules: ripple on the magnetic first
// video track, the nearest free spot elsewhere, splits, trims, moves across tracks, duplicates,
// replacements, slips and levels, a ratio change after placing, and (past kKeepingEdits) track
// removal, undo and redo.
QStringList buildingEdit(SeededRandom &random, int n, int kinds = 14)
{
    // The order of the cases matters: a caller that passes kKeepingEdits draws 0 to 10 and so
    // never reaches track-remove, undo or redo. A new edit that keeps markers belongs before case
    // 11, with kKeepingEdits and the default of kinds raised to match. Where a case draws several
    // values, the braces fix their order from left to right.
    switch (random.integer(0, kinds - 1)) {
    case 0:
        return {"placeholder-add", "--name", QStringLiteral("Slot %1").arg(n), "--duration",
                time(random, 1, 4)};
    case 1:
        return {"placeholder-add", "--name", QStringLiteral("Free %1").arg(n), "--track", "v2", "--at",
                time(random, 0, 8)};
    case 2:
        return {"text-add", "--text", QStringLiteral("Built %1").arg(n), "--at", time(random, 0, 10)};
    case 3:
        return {"clip-split", "--clip", videoClip(random), "--at", time(random, 0.5, 8)};
    case 4:
        return {"clip-trim", "--clip", videoClip(random), "--end", time(random, 1, 9)};
    case 5:
        return {"clip-move",
                "--clip",
                videoClip(random),
                "--to",
                time(random, 0, 8),
                "--track",
                random.chance(0.5) ? "v1" : "v2"};
    case 6:
        return {"clip-duplicate", "--clip", videoClip(random)};
    case 7:
        return {"clip-replace", "--clip", videoClip(random), "--with", QStringLiteral("v2:1")};
    case 8:
        return {"track-add", "--kind", random.chance(0.5) ? "video" : "text"};
    case 9:
        return {"ratio", "--to", random.pick(QStringList {"9:16", "1:1", "4:5", "16:9"})};
    case 10:
        // A further draw splits this case in two: a slip from -2 to 2 in tenths, or a volume from
        // 0 to 1.5, so that 7 gives "0.7".
        if (random.chance(0.5))
            return {"clip-slip", "--clip", videoClip(random), "--by",
                    QString::number(random.integer(-20, 20) / 10.0)};
        return {"clip-set", "--clip", videoClip(random), "--volume",
                QString::number(random.integer(0, 15) / 10.0)};
    case 11:
        return {"track-remove", "--track", random.chance(0.5) ? "v3" : "t2"};
    case 12:
        return {"undo"};
    default:
        return {"redo"};
    }
}

Request markerRequest(SeededRandom &random, int client, int n, uint64_t seed)
{
    // The letters keep the numbers apart: seed 500, client 1, n 3 gives "m500c1n3". The words are
    // unique as long as no client number and n are used twice within a seed.
    const QString marker = QStringLiteral("m%1c%2n%3").arg(seed).arg(client).arg(n);
    return {Request::Kind::marker,
            {"text-add", "--text", marker, "--at", time(random, 0, 20), "--duration", "0.5"},
            marker};
}

Request raceRequest(SeededRandom &random, int client, int n, uint64_t seed)
{
    // One draw out of a hundred picks the kind, each test taking what the ones above left over.
    const int draw = random.integer(0, 99);
    if (draw < 45)
        return markerRequest(random, client, n, seed);
    if (draw < 57)
        return {Request::Kind::save, {"project-save"}, {}};
    // Client 0 fails this test and falls through to the copy below: a draw of 60 opens a project
    // for client 1 but saves a copy for client 0.
    if (draw < 63 && client == 1)
        return {Request::Kind::switchProject, {"project-open", random.chance(0.5) ? "Other" : "Race"}, {}};
    if (draw < 66)
        return {Request::Kind::copy,
                {"project-save", "--path", QStringLiteral("copies/c%1n%2.vsl").arg(client).arg(n)},
                {}};
    if (draw < 75)
        return {Request::Kind::edit,
                {"placeholder-add", "--name", QStringLiteral("Race %1 %2").arg(client).arg(n)},
                {}};
    // The offset keeps the numbers in names and texts apart from the build's, which stop at 10: n
    // 7 becomes 107 for client 0 and 207 for client 1.
    return {Request::Kind::edit, buildingEdit(random, 100 * (client + 1) + n, kKeepingEdits), {}};
}

// Drawn last, so that the other parts of the seeds kept as fixtures stay what they were.
SecondEditor secondEditor(SeededRandom &random, const QList<Request> &first, uint64_t seed)
{
    SecondEditor second;
    const int draw = random.integer(0, 9);
    // Half the seeds leave with the default kind, none; three in ten get a client and the
    // remaining two a person.
    if (draw < 5)
        return second;
    if (draw < 8) {
        second.kind = SecondEditor::Kind::client;
        // The markers count down as client 0's do, so a pair shares its n: with ten requests,
        // index 0 gets n 10. Client number 2 keeps these words apart from those of clients 0 and
        // 1.
        for (qsizetype n = 0; n < first.size(); ++n) {
            second.requests.append(first[n].kind == Request::Kind::save
                                       ? Request {Request::Kind::save, {"project-save"}, {}}
                                       : markerRequest(random, 2, int(first.size() - n), seed));
        }
        return second;
    }
    second.kind = SecondEditor::Kind::person;
    second.typedAtMs = random.integer(0, 1500);
    second.typed = QStringLiteral("p%1typed").arg(seed);
    second.closesWindow = random.chance(0.5);
    return second;
}

} // namespace

Plan planFor(uint64_t seed)
{
    SeededRandom random(seed);
    Plan plan;
    plan.seed = seed;
    // These three come first in every plan: the video track is added before "Above" is placed on
    // v2, a track that several of the drawn edits also name.
    plan.build = {{"placeholder-add", "--name", "Open", "--duration", "2"},
                  {"track-add", "--kind", "video"},
                  {"placeholder-add", "--name", "Above", "--track", "v2", "--at", "1"}};
    // The count is drawn once, at the start of the loop. All fourteen kinds may come up here, as
    // no client's marker is in the project yet.
    for (int n = random.integer(4, 10); n > 0; --n)
        plan.build.append(buildingEdit(random, n));
    for (int client = 0; client < 2; ++client) {
        // Counting down gives a client's first request its highest n.
        for (int n = random.integer(6, 16); n > 0; --n)
            plan.clients[client].append(raceRequest(random, client, n, seed));
    }
    for (int n = random.integer(0, 3); n > 0; --n) {
        // The numbers are cast straight to OutsideWrite::Kind, so they depend on the order of its
        // enumerators: 4 is rename, drawn one time in ten, and 0 to 3 are the others. Delays are
        // drawn independently, which leaves the list in no order of time.
        const auto kind = OutsideWrite::Kind(random.chance(0.1) ? 4 : random.integer(0, 3));
        plan.outside.append({kind, random.integer(0, 1500), QStringLiteral("o%1n%2").arg(seed).arg(n)});
    }
    plan.killed = random.chance(0.3);
    plan.second = secondEditor(random, plan.clients[0], seed);
    return plan;
}

QString Plan::describe() const
{
    // Arguments are joined by plain spaces without quotes, so a name such as "Slot 3" reads as two
    // words.
    const auto line = [](const QList<Request> &requests) {
        QStringList words;
        for (const Request &request : requests)
            words << request.arguments.join(QLatin1Char(' '));
        return words.join(QStringLiteral(" | "));
    };
    // The kind is printed as its number: "4@300ms" is a rename 300 ms into the race.
    QStringList outsideWords;
    for (const OutsideWrite &write : outside)
        outsideWords << QStringLiteral("%1@%2ms").arg(int(write.kind)).arg(write.delayMs);
    QStringList built;
    for (const QStringList &edit : build)
        built << edit.join(QLatin1Char(' '));
    QString secondWords = QStringLiteral("none");
    if (second.kind == SecondEditor::Kind::client)
        secondWords = QStringLiteral("client: ") + line(second.requests);
    else if (second.kind == SecondEditor::Kind::person)
        secondWords = QStringLiteral("types %1 at %2ms%3")
                          .arg(second.typed)
                          .arg(second.typedAtMs)
                          .arg(second.closesWindow ? QStringLiteral(", closes the window") : QString());
    // The seed fills %1 first; the call with several strings then fills %2 to %7 in one pass, so a
    // percent sign inside an inserted text isn't taken for a place marker.
    return QStringLiteral("seed %1, %2\n  build: %3\n  client 0: %4\n  client 1: %5\n  outside: %6\n"
                          "  second editor: %7")
        .arg(seed)
        .arg(killed ? QStringLiteral("SIGKILL") : QStringLiteral("SIGTERM"),
             built.join(QStringLiteral(" | ")), line(clients[0]), line(clients[1]),
             outsideWords.join(QLatin1Char(' ')), secondWords);
}

} // namespace Writers
