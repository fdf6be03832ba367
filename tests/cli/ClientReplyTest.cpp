// The client's reading of a reply line: whether it is ok, its text, and the images taken out of the
// line before parsing or, where that cannot be, from the parsed value.
#include "client/ClientReply.h"

#include <gtest/gtest.h>

namespace {

using Images = std::vector<std::string>;

TEST(ClientReply, decodesTheImagesOfTheTopLevelArrayOnly)
{
    const struct
    {
        const char *name;
        std::string line;
        Images images;
    } cases[] = {
        {"strict Base64 only",
         R"({"id":1,"images":["aGk=","not base64!",5,"aG k=","aGk=\n","","b2s="],"ok":true})",
         {"hi", "", "ok"}},
        {"an escape goes through the reader", R"({"images":["a\u0047k=","b2s="]})", {"hi", "ok"}},
        {"an escaped key too", R"({"\u0069mages":["aGk="]})", {"hi"}},
        {"nested arrays and objects are no images", R"({"images":[["aGk="],{"k":"aGk="},"b2s="]})", {"ok"}},
        {"images deeper down are none", R"({"x":{"images":["aGk="]},"images":[]})", {}},
        {"images that are no array", R"({"images":"aGk="})", {}},
        {"a reply that is no object", R"([{"images":["aGk="]}])", {}},
        {"look-alikes inside strings", R"({"text":"\"images\":[\"aGk=\"] { [","images":["b2s="]})", {"ok"}},
        {"white space between the tokens", "{ \"images\" : [ \"aGk=\" , \"b2s=\" ] }", {"hi", "ok"}},
    };
    for (const auto &c : cases) {
        const Outcome<ClientReply> reply = CLIClient::readReply(c.line);
        ASSERT_TRUE(reply.ok()) << c.name << ": " << reply.failure();
        EXPECT_EQ(reply->images, c.images) << c.name;
    }
}

TEST(ClientReply, readsOkAsTheEditorReadsAFlagAndTheTopLevelText)
{
    // As strings "YES" and "On" count as true whatever their case, and so does a number other than
    // 0, such as 2.5. Null, an array, an unknown word or no `ok` at all count as false. An empty
    // text differs from none, and the 7 is not taken as text.
    const struct
    {
        std::string line;
        bool ok;
        std::optional<std::string> text;
    } cases[] = {
        {R"({"id":{"ok":true,"text":"no"},"ok":true,"text":"[\"a\\\"b\"]"})", true, R"(["a\"b"])"},
        {R"({"ok":"YES","text":""})", true, ""},
        {R"({"ok":"On"})", true, std::nullopt},
        {R"({"ok":2.5})", true, std::nullopt},
        {R"({"ok":0,"text":"zero"})", false, "zero"},
        {R"({"ok":"maybe"})", false, std::nullopt},
        {R"({"ok":null,"text":7})", false, std::nullopt},
        {R"({"ok":[true]})", false, std::nullopt},
        {R"({"text":"none"})", false, "none"},
        {R"([true])", false, std::nullopt},
        {R"("text")", false, std::nullopt},
    };
    for (const auto &c : cases) {
        const Outcome<ClientReply> reply = CLIClient::readReply(c.line);
        ASSERT_TRUE(reply.ok()) << c.line << ": " << reply.failure();
        EXPECT_EQ(reply->ok, c.ok) << c.line;
        EXPECT_EQ(reply->text, c.text) << c.line;
    }
}

TEST(ClientReply, refusesWhatIsNoStrictJson)
{
    // One level more than the 512 accepted at the end of this test, so the two together pin down
    // the limit.
    const std::string deep = std::string(513, '[') + std::string(513, ']');
    // Besides cut-off lines and trailing text, this covers a key given twice, at the top or deeper
    // down, and 1e999, which is too large for a double.
    for (const std::string &line :
         {std::string(R"({"images":["aGk="])"), std::string(R"({"images":["aGk=)"),
          std::string(R"({"images":["aGk="],"images":[]})"), std::string(R"({"x":{"k":1,"k":2}})"),
          std::string("Vistrel"), std::string(R"({"ok":true} x)"), std::string(R"({"n":1e999})"), deep})
        EXPECT_FALSE(CLIClient::readReply(line).ok()) << line.substr(0, 60);
    EXPECT_TRUE(CLIClient::readReply(std::string(512, '[') + std::string(512, ']')).ok());
}

TEST(ClientReply, decodesStrictBase64)
{
    // Padding may be left out, but if present it must fill the last group of four: "aGkxYg" and
    // "aGkxYg==" decode, "aGkxYg=" does not. Left-over bits are dropped: "aG==" holds 12 bits, of
    // which 8 make "h", and the lone Y in "aGkxY" adds nothing. `{}` means refused, unlike the
    // empty result of an empty text.
    const struct
    {
        const char *text;
        std::optional<std::string> bytes;
    } cases[] = {
        {"", ""},
        {"aGk=", "hi"},
        {"aGk", "hi"},
        {"aG==", "h"},
        {"aGkxYg==", "hi1b"},
        {"aGkxYg", "hi1b"},
        {"aGkxY", "hi1"},
        {"+/+/", "\xfb\xff\xbf"},
        {"aGkxYg=", {}},
        {"aGk==", {}},
        {"a===", {}},
        {"====", {}},
        {"=", {}},
        {"aG=k", {}},
        {"aGk=aGk=", {}},
        {"aGk-", {}},
        {"aG_k", {}},
        {"aGk\n", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CLIClient::decodeBase64(c.text), c.bytes) << c.text;
}

} // namespace
