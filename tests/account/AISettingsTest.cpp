/*
 * Checks how AISettings reads, writes and announces its values, using a settings file in a
 * temporary folder. Values are planted in the file before the object is built, or assigned through
 * it and then read back from the file. The template client is tested together with the token
 * store, because it joins the stored model with the saved token.
 */
#include "account/AISettings.h"
#include "account/AccountTokenStore.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AISettingsTest : public testing::Test
{
protected:
    // Both the token files and the variable must be gone, since one test expects the client's
    // token to be empty.
    void SetUp() override
    {
        QDir(AccountTokenStore::directory()).removeRecursively();
        qunsetenv("QUENLO_TOKEN");
    }

    QTemporaryDir folder;
    // Declared after the folder because it needs its path; it is also destroyed first, so its last
    // write happens while the folder still exists.
    QSettings defaults {folder.filePath("defaults.ini"), QSettings::IniFormat};
};

TEST_F(AISettingsTest, ReadsStoredTextsAsTheyAreAndRemovesTheOldKeys)
{
    struct Case
    {
        const char *name;
        // An invalid variant means the key is not written at all, which keeps a missing key apart
        // from an empty text.
        QVariant gemini, gateway, cookies;
        QString expectedGemini, expectedGateway, expectedCookies;
    };
    const Case cases[] = {
        {"nothing stored", {}, {}, {}, "gemini-3.6-flash", "alibaba/qwen3.8-max", ""},
        {"empty texts", "", "", "", "gemini-3.6-flash", "alibaba/qwen3.8-max", ""},
        {"spaces kept", " gemini-x ", "   ", "firefox", " gemini-x ", "   ", "firefox"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share one file, so the previous row's keys must go first.
        defaults.clear();
        const std::pair<const char *, QVariant> stored[] = {{"gemini.model", row.gemini},
                                                            {"gateway.model", row.gateway},
                                                            {"reel.cookiesBrowser", row.cookies}};
        for (const auto &[key, value] : stored)
            if (value.isValid())
                defaults.setValue(key, value);
        defaults.setValue("gemini.apiKey", "secret");
        defaults.setValue("gateway.apiKey", "secret");

        const AISettings settings(defaults);
        EXPECT_EQ(settings.geminiModel(), row.expectedGemini);
        EXPECT_EQ(settings.templateModel(), row.expectedGateway);
        EXPECT_EQ(settings.cookiesBrowser(), row.expectedCookies);
        EXPECT_FALSE(defaults.contains("gemini.apiKey"));
        EXPECT_FALSE(defaults.contains("gateway.apiKey"));
    }
}

TEST_F(AISettingsTest, EveryAssignmentIsStoredAndOnlyChangesAreAnnounced)
{
    AISettings settings(defaults);
    QSignalSpy changes(&settings.cookiesBrowser, &ObservedSignals::changed);
    settings.cookiesBrowser.set("chrome");
    EXPECT_EQ(defaults.value("reel.cookiesBrowser"), "chrome");
    // Removing the key behind the object's back proves that assigning an equal value writes again,
    // while the signal count stays at one.
    defaults.remove("reel.cookiesBrowser");
    settings.cookiesBrowser.set("chrome");
    EXPECT_EQ(defaults.value("reel.cookiesBrowser"), "chrome");
    EXPECT_EQ(changes.count(), 1);

    settings.geminiModel.set("g2");
    settings.templateModel.set("m2");
    EXPECT_EQ(defaults.value("gemini.model"), "g2");
    EXPECT_EQ(defaults.value("gateway.model"), "m2");
}

TEST_F(AISettingsTest, TheTemplateClientTrimsItsModelAndReadsTheTokenAnew)
{
    AISettings settings(defaults);
    // Blank text counts as no model only here, in the client; the getter returns the spaces as
    // stored.
    settings.templateModel.set("   ");
    EXPECT_EQ(settings.template_(), (TemplateClient {"", "alibaba/qwen3.8-max"}));

    settings.templateModel.set(" vendor/model\n");
    ASSERT_TRUE(AccountTokenStore::save("tok"));
    EXPECT_EQ(settings.template_(), (TemplateClient {"tok", "vendor/model"}));
    // Saved after the settings were built and the client was read once, so a token remembered from
    // either moment would fail the check.
    ASSERT_TRUE(AccountTokenStore::save("tok2"));
    EXPECT_EQ(settings.template_().token, "tok2");
}

TEST_F(AISettingsTest, BrowsersAreOfferedInTheirOrder)
{
    QStringList keys;
    // Key and label are joined so that one comparison covers both, and their order.
    for (const auto &[key, label] : AISettings::browsers())
        keys.append(key + ":" + label);
    EXPECT_EQ(keys,
              QStringList({":None", "chrome:Chrome", "firefox:Firefox", "brave:Brave", "edge:Edge",
                           "safari:Safari"}));
}

} // namespace
