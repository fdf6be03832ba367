// Cutting a byte stream into lines: what a line is, what waits for more, and the limit.
#include "client/LineBuffer.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Feeds one chunk and takes the lines it completed. A chunk without a newline gives an empty list,
// and its bytes wait in the buffer for the next call.
Lines cut(LineBuffer &buffer, std::string_view bytes)
{
    buffer.append(bytes);
    return buffer.takeLines();
}

TEST(LineBuffer, cutsCompleteLinesAndKeepsTheRest)
{
    // Blank lines vanish and still end a line: the first case has four newlines but yields two
    // lines, with "thi" as the 3 pending bytes. Literals are split before "b" and "a" because a
    // hex escape would take those letters as further digits.
    const struct
    {
        const char *name;
        std::string bytes;
        Lines lines;
        std::size_t pending;
    } cases[] = {
        {"CRLF, blank lines and an unfinished third", "first\r\n\n  \nsecond\nthi", {"first", "second"}, 3},
        {"no newline", "{\"tool\":", {}, 8},
        {"spaces and tabs around", " \t{\"a\":1} \t\n", {"{\"a\":1}"}, 0},
        {"invalid UTF-8",
         "a\xff\xfe"
         "b\n",
         {"a\xEF\xBF\xBD\xEF\xBF\xBD"
          "b"},
         0},
        {"Unicode spaces around", "\xC2\xA0x\xE2\x80\x83\n", {"x"}, 0},
        {"non-ASCII kept inside", "\xC3\xA9t\xC3\xA9\n", {"\xC3\xA9t\xC3\xA9"}, 0},
        {"overlong, surrogate and cut-short sequences, a byte each",
         "\xC0\xAF|\xED\xA0\x80|\xE2\x82\n",
         {"\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD\xEF\xBF\xBD"},
         0},
        {"ASCII ends around Unicode space",
         " \xE3\x80\x80"
         "a\xE3\x80\x80 \n",
         {"a"},
         0},
    };
    for (const auto &c : cases) {
        LineBuffer buffer;
        EXPECT_EQ(cut(buffer, c.bytes), c.lines) << c.name;
        EXPECT_EQ(buffer.pendingBytes(), c.pending) << c.name;
        EXPECT_FALSE(buffer.overLimit()) << c.name;
    }
}

TEST(LineBuffer, joinsALineThatArrivesInManyChunks)
{
    LineBuffer buffer;
    const std::string line = "{\"id\":7,\"tool\":\"status\"}";
    // Until the newline comes, no byte may release anything, even once the JSON object is closed.
    for (const char byte : line)
        EXPECT_TRUE(cut(buffer, std::string_view(&byte, 1)).empty());
    EXPECT_EQ(cut(buffer, "\nnext"), Lines {line});
    EXPECT_EQ(cut(buffer, "\n"), Lines {"next"});
    EXPECT_EQ(buffer.pendingBytes(), 0U);
}

TEST(LineBuffer, refusesLinesOverTheLimitFinishedOrNot)
{
    LineBuffer finished(8);
    // The limit is inclusive and leaves the newline out: 8 bytes pass and 9 do not. "after" is
    // lost with the long line although it would fit.
    EXPECT_EQ(cut(finished, "12345678\n123456789\nafter\n"), Lines {"12345678"});
    EXPECT_TRUE(finished.overLimit());
    EXPECT_TRUE(cut(finished, "more\n").empty());

    LineBuffer unfinished(8);
    EXPECT_EQ(cut(unfinished, "ok\n1234"), Lines {"ok"});
    EXPECT_FALSE(unfinished.overLimit());
    // 4 bytes held plus 5 new make 9, over the limit of 8 with no newline seen.
    EXPECT_TRUE(cut(unfinished, "56789").empty());
    EXPECT_TRUE(unfinished.overLimit());
}

} // namespace
