// The client's reading of a reply line: the value, and the images taken out of the line before
// parsing or, where that cannot be, from the parsed value.
#include "client/ClientReply.h"

#include <gtest/gtest.h>

namespace {

TEST(ClientReply, decodesTheImagesOfTheTopLevelArrayOnly)
{
    const struct
    {
        const char *name;
        QByteArray line;
        QList<QByteArray> images;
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
        const Result<ClientReply> reply = CLIClient::readReply(c.line);
        ASSERT_TRUE(reply.ok()) << c.name << ": " << reply.error().message.toStdString();
        EXPECT_EQ(reply->images, c.images) << c.name;
    }
}

TEST(ClientReply, keepsEverythingButTheImagesAsTheReaderReadsIt)
{
    const QByteArray line
        = R"({"id":{"images":["x"]},"images":["aGk="],"ok":true,"text":"[\"a\\\"b\"]","tools":[{"name":"x"}]})";
    const Result<ClientReply> reply = CLIClient::readReply(line);
    ASSERT_TRUE(reply.ok());
    const Result<JSONValue> whole = JSONValue::parse(line.toStdString());
    for (const char *key : {"id", "ok", "text", "tools"})
        EXPECT_EQ(reply->value[QString::fromLatin1(key)], (*whole)[QString::fromLatin1(key)]) << key;
}

TEST(ClientReply, refusesWhatIsNoJson)
{
    for (const QByteArray &line : {QByteArray(R"({"images":["aGk="])"), QByteArray(R"({"images":["aGk=)"),
                                   QByteArray(R"({"images":["aGk="],"images":[]})"), QByteArray("Vistrel")})
        EXPECT_FALSE(CLIClient::readReply(line).ok()) << line.toStdString();
}

} // namespace
