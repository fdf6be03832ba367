// The Transcription tab over real settings files: its controls, their limits, and that every
// change reaches the settings at once and the file when the person lets go.

#include "subtitles/widgets/TranscriptionSettingsView.h"
#include "TranscriptionFixture.h"
#include "styles/widgets/StyleSlider.h"
#include "subtitles/widgets/Stepper.h"

#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace {

using TranscriptionTabTest = TranscriptionTest;

TEST_F(TranscriptionTabTest, showsTheValuesWithTheirUnits)
{
    attach();
    TranscriptionSettingsView view(settings);
    EXPECT_EQ(view.languageField()->text(), "en");
    EXPECT_EQ(view.languageField()->placeholderText(), "en, es, multi…");
    EXPECT_EQ(view.wordsStepper()->text(), "Max words per bar: 4");
    EXPECT_EQ(view.durationSlider()->label(), "3s");
    EXPECT_EQ(view.pauseSlider()->label(), "0.7s");
}

TEST_F(TranscriptionTabTest, theStepperStopsAtOneAndTwelve)
{
    attach();
    TranscriptionSettingsView view(settings);
    Stepper &stepper = *view.wordsStepper();
    for (int i = 0; i < 15; ++i)
        stepper.upButton()->click();
    EXPECT_EQ(settings.maxWordsPerBar(), 12);
    EXPECT_FALSE(stepper.upButton()->isEnabled());
    EXPECT_EQ(stepper.text(), "Max words per bar: 12");
    for (int i = 0; i < 15; ++i)
        stepper.downButton()->click();
    EXPECT_EQ(settings.maxWordsPerBar(), 1);
    EXPECT_FALSE(stepper.downButton()->isEnabled());
    EXPECT_TRUE(stepper.upButton()->isEnabled());
}

// Typing and dragging reach the settings at every step and the file when the person lets go,
// even while the settings hold back writes that follow each other closely.
TEST_F(TranscriptionTabTest, theFileHoldsWhatWasTypedOrDraggedOnceThePersonLetsGo)
{
    const auto now = std::chrono::steady_clock::now();
    settings.setClock([now] { return now; });
    attach();
    TranscriptionSettingsView view(settings);
    const auto onDisk = [&] { return *TranscriptionSettings::Values::decoded(fixtures::readAll(file)); };

    view.languageField()->clear();
    QTest::keyClicks(view.languageField(), "multi");
    EXPECT_EQ(settings.language(), "multi");
    QTest::keyClick(view.languageField(), Qt::Key_Return);
    EXPECT_EQ(onDisk().language, "multi");

    QSlider &slider = *view.pauseSlider()->slider();
    slider.setSliderDown(true);
    for (int step = 1; step <= 50; ++step)
        slider.setValue(slider.value() + 20);
    EXPECT_NE(onDisk().pauseThreshold, settings.pauseThreshold());
    slider.setSliderDown(false);
    EXPECT_EQ(onDisk().pauseThreshold, settings.pauseThreshold());
}

// A file edited by hand, read back while the tab shows: out-of-range numbers show as they are, and
// the stepper's next step lands within its limits.
TEST_F(TranscriptionTabTest, followsAFileEditedByHand)
{
    attach();
    TranscriptionSettingsView view(settings);
    fixtures::writeAll(file, R"({"keywords": [], "language": "es", "maxBarDuration": 20,
        "maxWordsPerBar": 50, "model": "nova-3", "pauseThreshold": 1.5})");
    ASSERT_TRUE(settings.reloadFromDisk());
    EXPECT_EQ(view.languageField()->text(), "es");
    EXPECT_EQ(view.wordsStepper()->text(), "Max words per bar: 50");
    EXPECT_EQ(view.durationSlider()->label(), "20s");
    EXPECT_EQ(view.pauseSlider()->label(), "1.5s");
    EXPECT_FALSE(view.wordsStepper()->upButton()->isEnabled());
    view.wordsStepper()->downButton()->click();
    EXPECT_EQ(settings.maxWordsPerBar(), 12);
}

TEST_F(TranscriptionTabTest, aSettingsFileThatCannotBeWrittenLeavesTheTabWorking)
{
    fixtures::writeAll(folder.filePath("blocker"), "not a folder");
    settings.attach(folder.filePath("blocker/transcription.json"));
    TranscriptionSettingsView view(settings);
    QTest::keyClicks(view.languageField(), "x");
    view.wordsStepper()->upButton()->click();
    EXPECT_EQ(settings.language(), view.languageField()->text());
    EXPECT_EQ(view.wordsStepper()->text(),
              "Max words per bar: " + QString::number(settings.maxWordsPerBar()));
}

} // namespace
