// The style store against real preference files and real style files in a temporary folder, with
// a test clock driving the 0.3 s rule.

#include "styles/StyleStore.h"
#include "LogCapture.h"
#include "fixtures/Files.h"
#include "model/json/JsonReader.h"
#include "model/json/Uuid.h"
#include "platform/preferences/AppDefaults.h"
#include "styles/StyleFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using fixtures::readAll;
using fixtures::writeAll;

using namespace std::chrono_literals;

// Gives a new random id on every call, so a test that needs the same style twice has to keep the
// returned value. Fields not set here stay at the defaults of CaptionStyle.
CaptionStyle named(const QString &name, double fontSize = 52)
{
    CaptionStyle style;
    style.id = QUuid::createUuid();
    style.name = name;
    style.fontName = QStringLiteral("system:bold");
    style.fontSize = fontSize;
    return style;
}

// Tests address these by position: 0 is Ink, 1 is Pop, 2 is Box. All three have font size 52, so a
// size such as 61 can only come from an edit.
QList<CaptionStyle> samplePresets()
{
    return {named(QStringLiteral("Ink")), named(QStringLiteral("Pop")), named(QStringLiteral("Box"))};
}

// The same presets as a new run makes them: same names, new ids.
QList<CaptionStyle> freshIDs(QList<CaptionStyle> presets)
{
    // The list was taken by value, so the caller's presets keep their ids and can still be
    // compared with what a second store holds.
    for (CaptionStyle &preset : presets)
        preset.id = QUuid::createUuid();
    return presets;
}

// Keeps the order of the list. Comparing names is how tests check a list whose ids were made anew
// by a copy or a second run.
QStringList names(const QList<CaptionStyle> &styles)
{
    QStringList result;
    for (const CaptionStyle &style : styles)
        result << style.name;
    return result;
}

// The encoded result is dereferenced unchecked, so pass only styles that can be encoded.
QByteArray fileOf(const QList<CaptionStyle> &styles, std::optional<QUuid> defaultID)
{
    return *StyleFile {defaultID, styles}.encoded();
}

// GoogleTest builds a new fixture for each test, so the folder, the preset ids and the clock start
// afresh. The preferences live outside it and have to be cleared by hand.
struct StyleStoreTest : testing::Test
{
    const QString stylesKey = QStringLiteral("test.styles");
    const QString defaultKey = QStringLiteral("test.defaultID");
    const QString seedKey = QStringLiteral("test.seeded");
    QTemporaryDir folder;
    QList<CaptionStyle> presets = samplePresets();
    // Stands still unless a test adds to it, so time between two edits is exactly what the test
    // says, however slowly it runs.
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();

    void SetUp() override
    {
        // The preferences outlive a test within the same process. A seed flag left by an earlier
        // test would stop the merge of missing presets in the next one.
        for (const QString &key : {stylesKey, defaultKey, seedKey})
            AppDefaults::store().remove(key);
    }

    // Every store gets the same three keys, so making a second one plays the next launch of the
    // program. The clock lambda captures the fixture, so a store must not outlive it.
    std::unique_ptr<StyleStore> makeStore(const QList<CaptionStyle> &seed)
    {
        auto store = std::make_unique<StyleStore>(stylesKey, defaultKey, seedKey, seed);
        store->setClock([this] { return now; });
        return store;
    }
    std::unique_ptr<StyleStore> makeStore() { return makeStore(presets); }

    QString path(const QString &name = QStringLiteral("caption-styles.json")) const
    {
        return folder.filePath(name);
    }
    // Edits the first preset after a quiet second, then again 0.1 s later: the first edit is written
    // at once, the second (font size 62) waits for the 0.3 s rule.
    void editTwiceInABurst(StyleStore &store)
    {
        CaptionStyle edited = presets[0];
        // One second is well beyond 0.3 s, so an earlier write cannot hold back the first edit.
        now += 1s;
        edited.fontSize = 61;
        // The edit replaces the style with this id. The store must therefore have been made from
        // the fixture's presets; an unknown id would be added as another style.
        store.upsert(edited);
        now += 100ms;
        edited.fontSize = 62;
        store.upsert(edited);
    }
    // Reads the preferences directly, past the store, so it shows what has really been written and
    // not what the store holds in memory.
    QVariant stored(const QString &key) const { return AppDefaults::store().value(key); }
    QList<CaptionStyle> storedList() const
    {
        const std::string text = stored(stylesKey).toByteArray().toStdString();
        // Neither the parsing nor the decoding is checked first, so call this only once a valid
        // list has been stored.
        return decodeJson<QList<CaptionStyle>>(*parseJson(text)).value();
    }
};

TEST_F(StyleStoreTest, firstLaunchHoldsThePresetsAndStoresOnlyTheSeedFlagAndDefault)
{
    auto store = makeStore();
    EXPECT_EQ(store->styles(), presets);
    EXPECT_EQ(store->defaultStyleID(), presets.first().id);
    EXPECT_TRUE(stored(seedKey).toBool());
    EXPECT_EQ(stored(defaultKey).toString(), uuidText(presets.first().id));
    EXPECT_FALSE(AppDefaults::store().contains(stylesKey));

    // The next run's presets have new ids: the stored default names none of them.
    auto next = makeStore(freshIDs(presets));
    // The seed flag is set by now and still no list is stored, so the second store again starts
    // from its presets and falls back to the first of them. Only the name can be compared, as the
    // id is new.
    EXPECT_EQ(next->defaultStyle().name, QStringLiteral("Ink"));
}

TEST_F(StyleStoreTest, missingPresetsAreMergedOnceForASeedKey)
{
    const CaptionStyle own = named(QStringLiteral("Mine"));
    // The stored Pop has another id than the preset Pop. The merge goes by name, so Pop is not
    // added twice, and just Ink and Box are appended, in preset order.
    AppDefaults::store().setValue(
        stylesKey, toJson(QList<CaptionStyle> {own, named(QStringLiteral("Pop"))}).text().toUtf8());
    auto store = makeStore();
    EXPECT_EQ(names(store->styles()), (QStringList {"Mine", "Pop", "Ink", "Box"}));
    EXPECT_EQ(names(storedList()), names(store->styles())) << "the merge is written at once";

    // Index 2 of Mine, Pop, Ink, Box is Ink.
    store->remove({2});
    // The first store has to be gone before the next is made, as between two runs of the program.
    store.reset();
    auto again = makeStore(freshIDs(presets));
    EXPECT_EQ(names(again->styles()), (QStringList {"Mine", "Pop", "Box"}))
        << "a deleted preset stays deleted";
    // Asserted, not just expected, because the next line takes the first element of this list.
    ASSERT_EQ(names(again->missingPresets()), QStringList {"Ink"});
    const CaptionStyle added = again->addPreset(again->missingPresets().first());
    // The added style is a copy under its own id, so the preset's id is not shared with a style in
    // the list.
    EXPECT_NE(added.id, again->presets().first().id);
    EXPECT_EQ(names(storedList()), (QStringList {"Mine", "Pop", "Box", "Ink"}));
}

TEST_F(StyleStoreTest, aBrokenStoredListGivesThePresetsAndStaysUntouched)
{
    JSONValue::Object missingKey = *toJson(named(QStringLiteral("Half"))).members();
    missingKey.remove("strokeWidth");
    // Two of these are valid JSON of the wrong kind or size: an empty list counts as broken too.
    // The last shows that one style without one key spoils the whole list.
    const QList<QByteArray> broken = {"not json", "[]", "{}", JSONValue::array({missingKey}).text().toUtf8()};
    for (const QByteArray &data : broken) {
        SCOPED_TRACE(data.toStdString());
        AppDefaults::store().setValue(stylesKey, data);
        // Making a store sets the flag, so it is removed in every round. Otherwise the later
        // rounds would not show that the merge also leaves broken data alone.
        AppDefaults::store().remove(seedKey);
        auto store = makeStore();
        EXPECT_EQ(store->styles(), presets);
        EXPECT_EQ(stored(stylesKey).toByteArray(), data);
    }
}

TEST_F(StyleStoreTest, theStoredDefaultIsUsedOnlyWhenItNamesAStyle)
{
    AppDefaults::store().setValue(stylesKey, toJson(presets).text().toUtf8());
    // With the flag set nothing is merged, so the list stays exactly the stored presets.
    AppDefaults::store().setValue(seedKey, true);
    const struct
    {
        QString stored;
        QUuid expected;
    } cases[] = {
        {uuidText(presets[1].id).toLower(), presets[1].id},
        {uuidText(presets[2].id), presets[2].id},
        {QStringLiteral("not an id"), presets[0].id},
        {uuidText(QUuid::createUuid()), presets[0].id},
        {QString(), presets[0].id},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        AppDefaults::store().setValue(defaultKey, c.stored);
        EXPECT_EQ(makeStore()->defaultStyleID(), c.expected);
        // The id that was settled on replaces the stored text, so a lower-case id comes back in
        // the form uuidText gives, and an unusable one is replaced by the first style's id.
        EXPECT_EQ(stored(defaultKey).toString(), uuidText(c.expected));
    }
}

TEST_F(StyleStoreTest, aPresetChosenAsDefaultWithoutAWorkspaceSurvivesARestart)
{
    auto store = makeStore();
    store->setDefaultStyleID(presets[1].id);
    store->flush();
    store.reset();
    auto next = makeStore(freshIDs(presets));
    EXPECT_EQ(next->defaultStyle().name, QStringLiteral("Pop"));
    // The second store's presets have new ids, so finding the old id proves that choosing a
    // default stored the list as well. With the default alone, the name would fall back to Ink.
    EXPECT_EQ(next->defaultStyleID(), presets[1].id);
}

TEST_F(StyleStoreTest, uniqueNamesTakeTheFirstFreeNumber)
{
    const struct
    {
        QStringList existing;
        QString asked;
        QString expected;
    } cases[] = {
        {{"Favorite", "Favorite 2"}, "Favorite", "Favorite 3"},
        {{"Favorite 2"}, "Favorite", "Favorite"},
        {{"Favorite", "Favorite 3"}, "Favorite", "Favorite 2"},
        {{"favorite"}, "Favorite", "Favorite"},
    };
    for (const auto &c : cases) {
        QList<CaptionStyle> styles;
        for (const QString &name : c.existing)
            styles << named(name);
        // Making a store from a seed does not store the list, so each case sees its own styles
        // although the keys are shared.
        auto store = makeStore(styles);
        EXPECT_EQ(store->uniqueName(c.asked), c.expected) << c.existing.join(',').toStdString();
    }
}

TEST_F(StyleStoreTest, duplicatesKeepTheCopiedNameWithNewIds)
{
    auto store = makeStore();
    const CaptionStyle first = store->duplicate(presets[0]);
    // The second copy gets the same name as the first: duplicate does not go through the numbering
    // of uniqueName. Only the ids tell the copies apart.
    const CaptionStyle second = store->duplicate(presets[0]);
    EXPECT_EQ(first.name, QStringLiteral("Ink Copy"));
    EXPECT_EQ(second.name, QStringLiteral("Ink Copy"));
    EXPECT_NE(first.id, second.id);
    // The clock has not moved and nothing was flushed, so this also shows that added styles are
    // written at once.
    EXPECT_EQ(names(storedList()), (QStringList {"Ink", "Pop", "Box", "Ink Copy", "Ink Copy"}));
}

TEST_F(StyleStoreTest, removingMovesTheDefaultAndNeverTakesTheLastStyle)
{
    auto store = makeStore();
    // The request is refused as a whole; it does not remove two styles and spare the third.
    store->remove({0, 1, 2});
    EXPECT_EQ(store->styles(), presets) << "removing every style does nothing";
    // Index 7 is out of range and is skipped, while index 0 is still removed along with its role
    // as default.
    store->remove({0, 7});
    EXPECT_EQ(names(store->styles()), (QStringList {"Pop", "Box"}));
    EXPECT_EQ(store->defaultStyleID(), presets[1].id) << "the default moves to the first remaining style";
    // Indexes refer to the list as it is now, Pop and Box, so 1 is Box.
    store->remove({1});
    EXPECT_EQ(names(store->styles()), QStringList {"Pop"});
    EXPECT_EQ(names(storedList()), QStringList {"Pop"});

    store->resetToPresets();
    // The reset brings back the presets the store was made with, ids included, so captions that
    // refer to them by id would still find them.
    EXPECT_EQ(store->styles(), presets);
    EXPECT_EQ(store->defaultStyleID(), presets[0].id);
    EXPECT_EQ(store->style(QUuid::createUuid()).id, presets[0].id) << "an unknown id gives the default";
    EXPECT_EQ(store->style(std::nullopt).id, presets[0].id);
    EXPECT_EQ(store->style(presets[2].id).id, presets[2].id);
}

TEST_F(StyleStoreTest, aBurstOfEditsIsWrittenAtOnceThenOnce0_3sAfterItsLastChange)
{
    auto store = makeStore();
    store->attach(path());
    now += 1s;
    CaptionStyle edited = presets[0];
    // Steps are 50 ms apart, so no pause reaches 0.3 s. Step 1 sets size 51 and is written; sizes
    // 52 to 60 follow and have to wait.
    for (int step = 1; step <= 10; ++step) {
        edited.fontSize = 50 + step;
        store->upsert(edited);
        if (step == 1) {
            EXPECT_FALSE(store->isWritePending())
                << "the first change after a quiet moment is written at once";
        }
        now += 50ms;
    }
    const auto onDisk = [&] { return StyleFile::decoded(readAll(path())).value().styles.first().fontSize; };
    EXPECT_EQ(onDisk(), 51);
    EXPECT_TRUE(store->isWritePending());
    // Waiting runs the event loop so that the pending write can happen in real time; the test
    // clock stands still meanwhile. The 2000 ms are an upper limit, not the expected delay.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store->isWritePending(); }, 2000));
    EXPECT_EQ(onDisk(), 60);

    // An added style right after a waiting replacement writes both at once.
    edited.fontSize = 70;
    store->upsert(edited);
    ASSERT_TRUE(store->isWritePending());
    store->upsert(named(QStringLiteral("New")));
    EXPECT_FALSE(store->isWritePending());
    const StyleFile written = StyleFile::decoded(readAll(path())).value();
    // The waiting size 70 must be in the same file as the new style, or the edit would have been
    // lost.
    EXPECT_EQ(written.styles.first().fontSize, 70);
    EXPECT_EQ(written.styles.last().name, QStringLiteral("New"));
}

TEST_F(StyleStoreTest, theFileIsPrettyWithSortedKeysAndUpperCaseIds)
{
    auto store = makeStore();
    store->attach(path());
    const QString text = QString::fromUtf8(readAll(path()));
    EXPECT_LT(text.indexOf(QStringLiteral("\"default\"")), text.indexOf(QStringLiteral("\"styles\"")));
    EXPECT_TRUE(text.contains(uuidText(presets[0].id)));
    // QUuid writes its hex digits in lower case, so the id must not appear in that form.
    EXPECT_FALSE(text.contains(presets[0].id.toString(QUuid::WithoutBraces)));
    EXPECT_TRUE(text.contains(QStringLiteral("\n    ")));

    const qsizetype firstStyle = text.indexOf(QLatin1Char('{'), text.indexOf(QStringLiteral("\"styles\"")));
    // The first style runs from its opening brace to the closing brace indented by four spaces,
    // which ends an element of the list.
    const QString firstBody
        = text.mid(firstStyle, text.indexOf(QStringLiteral("\n    }"), firstStyle) - firstStyle);
    QStringList keys;
    // Exactly six spaces before the quote picks the style's own keys; keys of nested objects are
    // indented further and do not match.
    QRegularExpressionMatchIterator it
        = QRegularExpression(QStringLiteral("\n {6}\"(\\w+)\"")).globalMatch(firstBody);
    while (it.hasNext())
        keys << it.next().captured(1);
    QStringList sorted = keys;
    sorted.sort();
    // The number of keys a style has in the file. A field added to the file format changes it.
    EXPECT_EQ(keys.size(), 18);
    EXPECT_EQ(keys, sorted);
}

TEST_F(StyleStoreTest, ownWritesAndTheSameContentInAnotherLayoutChangeNothing)
{
    auto store = makeStore();
    store->attach(path());
    EXPECT_FALSE(store->reloadFromDisk()) << "the store's own bytes";

    // Same default and same styles as the attached file, but without line breaks, so the bytes
    // differ while the content does not.
    const QByteArray compact = toJson(StyleFile {presets[0].id, presets}).text().toUtf8();
    writeAll(path(), compact);
    int notified = 0;
    // Connected after attaching, so signals sent by the attach itself are not counted.
    QObject::connect(store.get(), &StyleStore::stylesChanged, [&] { ++notified; });
    EXPECT_FALSE(store->reloadFromDisk());
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(readAll(path()), compact) << "a reload writes nothing back";
}

TEST_F(StyleStoreTest, attachingTakesTheWorkspaceStylesAndItsDefault)
{
    const QList<CaptionStyle> theirs = {named(QStringLiteral("Theirs")), named(QStringLiteral("Other"))};
    const struct
    {
        std::optional<QUuid> fileDefault;
        QUuid expected;
    } cases[] = {
        {theirs[1].id, theirs[1].id},
        {std::nullopt, theirs[0].id},
        {presets[1].id, theirs[0].id},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = fileOf(theirs, c.fileDefault);
        writeAll(path(), bytes);
        auto store = makeStore();
        store->attach(path());
        EXPECT_EQ(store->styles(), theirs);
        EXPECT_EQ(store->defaultStyleID(), c.expected);
        EXPECT_EQ(readAll(path()), bytes) << "nothing is written back";
    }
}

TEST_F(StyleStoreTest, attachingWritesTheStylesWhereNoFileOrAnEmptyListIs)
{
    // The empty byte array stands for no file at all; the other is a readable file with nothing in
    // its list.
    for (const QByteArray &existing : {QByteArray(), QByteArray(R"({"styles": []})")}) {
        if (existing.isEmpty())
            QFile::remove(path());
        else
            writeAll(path(), existing);
        auto store = makeStore();
        store->attach(path());
        const StyleFile written = StyleFile::decoded(readAll(path())).value();
        EXPECT_EQ(written.styles, presets);
        EXPECT_EQ(written.defaultID, presets[0].id);
    }
}

TEST_F(StyleStoreTest, anUnreadableFileIsLeftAsItIsAndTheStylesInUseStay)
{
    JSONValue::Object missingKey = *toJson(named(QStringLiteral("Half"))).members();
    missingKey.remove("uppercase");
    const JSONValue missingKeyFile = JSONValue::object({{"styles", JSONValue::array({missingKey})}});
    JSONValue::Object badDefault
        = *toJson(StyleFile {std::nullopt, {named(QStringLiteral("Odd"))}}).members();
    // Text that is no id makes the whole file unreadable. That is stricter than the preferences,
    // where such a default just falls back to the first style.
    badDefault.insert("default", "nobody");
    const QList<QByteArray> broken = {
        "{ \"styles\": [ oops",
        missingKeyFile.pretty().toUtf8(),
        JSONValue(badDefault).pretty().toUtf8(),
        "[]",
    };
    for (const QByteArray &bytes : broken) {
        SCOPED_TRACE(bytes.toStdString());
        writeAll(path(), bytes);
        auto store = makeStore();
        store->attach(path());
        EXPECT_EQ(store->styles(), presets);
        EXPECT_EQ(readAll(path()), bytes);
        // Nothing was taken from the file, so the reload reports no change.
        EXPECT_FALSE(store->reloadFromDisk());

        // Mended by hand, the file is taken on the next reload.
        const QList<CaptionStyle> mended = {named(QStringLiteral("Mended"))};
        writeAll(path(), fileOf(mended, std::nullopt));
        EXPECT_TRUE(store->reloadFromDisk());
        EXPECT_EQ(store->styles(), mended);
    }
}

TEST_F(StyleStoreTest, duplicateIdsInAFileAreKeptAndTheFirstOneAnswers)
{
    CaptionStyle twin = named(QStringLiteral("Twin A"));
    // The copy keeps the id, which makes the two styles twins.
    CaptionStyle other = twin;
    other.name = QStringLiteral("Twin B");
    writeAll(path(), fileOf({twin, other}, twin.id));
    auto store = makeStore();
    store->attach(path());
    EXPECT_EQ(store->style(twin.id).name, QStringLiteral("Twin A"));
    twin.fontSize = 90;
    store->upsert(twin);
    EXPECT_EQ(store->styles()[0].fontSize, 90);
    // The edit carried the name Twin A, so a second replacement would show here as a changed name.
    EXPECT_EQ(store->styles()[1].name, QStringLiteral("Twin B"));
}

TEST_F(StyleStoreTest, anUnwritableFolderKeepsTheStylesInMemoryAndTheNextChangeTriesAgain)
{
    // A file where the settings folder should be: no file can be written under it, not even by root.
    const QString settings = folder.filePath(QStringLiteral("settings"));
    // Attaching wants to write the presets here and fails, but the store stays attached to the
    // path, which the retry below depends on.
    writeAll(settings, "not a folder");
    const QString file = QDir(settings).filePath(QStringLiteral("caption-styles.json"));
    auto store = makeStore();
    store->attach(file);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(store->styles(), presets);
    EXPECT_FALSE(store->reloadFromDisk());

    ASSERT_TRUE(QFile::remove(settings));
    ASSERT_TRUE(QDir().mkpath(settings));
    // An added style is written without waiting, and the whole list goes out, including the
    // presets the first attempt could not write.
    store->upsert(named(QStringLiteral("Later")));
    EXPECT_EQ(names(StyleFile::decoded(readAll(file)).value().styles),
              (QStringList {"Ink", "Pop", "Box", "Later"}));
}

TEST_F(StyleStoreTest, detachedChangesGoToThePreferencesAgain)
{
    auto store = makeStore();
    store->attach(path());
    store->upsert(named(QStringLiteral("Workspace only")));
    EXPECT_FALSE(AppDefaults::store().contains(stylesKey))
        << "an attached store leaves the preferences alone";
    const CaptionStyle pending = store->styles().last();
    CaptionStyle edited = pending;
    edited.fontSize = 99;
    // The clock has not moved since the style was added, so this edit waits and is still pending
    // when the store is detached.
    store->upsert(edited);
    store->detach();
    EXPECT_EQ(StyleFile::decoded(readAll(path())).value().styles.last().fontSize, 99)
        << "a waiting write still goes to the file";
    now += 1s;
    // The store keeps the workspace's styles after detaching, and setting them again puts the full
    // list into the preferences.
    store->setStyles(store->styles());
    EXPECT_EQ(names(storedList()), (QStringList {"Ink", "Pop", "Box", "Workspace only"}));
}

// Runs `steps` inside the application's event loop, which then quits: the end of the program.
void runThenQuit(const std::function<void()> &steps)
{
    // The zero timer makes the steps run once exec() has started; a quit before that would have no
    // effect. Capturing by reference is fine because exec() does not return until then.
    QTimer::singleShot(0, QCoreApplication::instance(), [&] {
        steps();
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
}

double writtenFontSize(const QString &file)
{
    return StyleFile::decoded(readAll(file)).value().styles.first().fontSize;
}

TEST_F(StyleStoreTest, stylesEditedJustBeforeTheApplicationQuitsAreWrittenOnceWhenItDoes)
{
    const QString files[]
        = {path(QStringLiteral("caption-styles.json")), path(QStringLiteral("text-styles.json"))};
    // Both stores use the same preference keys, but each is attached to a file of its own, so
    // their writes do not meet.
    std::unique_ptr<StyleStore> stores[] = {makeStore(), makeStore()};
    for (int i = 0; i < 2; ++i)
        stores[i]->attach(files[i]);

    runThenQuit([&] {
        for (const std::unique_ptr<StyleStore> &store : stores) {
            editTwiceInABurst(*store);
            EXPECT_TRUE(store->isWritePending());
        }
    });

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(writtenFontSize(files[i]), 62);
        EXPECT_FALSE(stores[i]->isWritePending());
        // Foreign content in the file makes a second write visible: destroying the store would
        // replace it if an edit were still waiting.
        writeAll(files[i], "written by someone else");
        stores[i].reset();
        EXPECT_EQ(readAll(files[i]), "written by someone else") << "nothing waits, so the end writes nothing";
    }
}

TEST_F(StyleStoreTest, aStoreDestroyedWithAWriteWaitingWritesIt)
{
    auto store = makeStore();
    // The store is not attached, so its writes go to the preferences: size 61 at once, 62 when the
    // store is destroyed.
    editTwiceInABurst(*store);
    ASSERT_TRUE(store->isWritePending());

    store.reset();

    EXPECT_EQ(storedList().first().fontSize, 62);
}

TEST_F(StyleStoreTest, aStyleFileThatCanNoLongerBeWrittenAtQuitIsLoggedAndTheEditStaysInMemory)
{
    auto store = makeStore();
    store->attach(path());
    // Created after attaching, so just the messages from here on are collected.
    const LogCapture log;

    runThenQuit([&] {
        editTwiceInABurst(*store);
        // Read-only files do not stop root; a folder in the file's place stops everyone.
        ASSERT_TRUE(QFile::remove(path()));
        // A failed assertion leaves only this lambda, so runThenQuit still quits and the test
        // cannot hang.
        ASSERT_TRUE(QDir().mkdir(path()));
    });

    const QStringList warnings = log.texts(QStringLiteral("vistrel.styles"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("Styles not written to ") + path()))
        << warnings.first().toStdString();
    EXPECT_EQ(store->styles().first().fontSize, 62);
}

} // namespace
