// A request's header fields: setting one replaces a field of that name in any case, in its place.
#include "platform/web/WebRequest.h"

#include <gtest/gtest.h>

namespace {

using Fields = QList<std::pair<QByteArray, QByteArray>>;

TEST(WebRequest, SettingAFieldReplacesOneOfThatNameInAnyCase)
{
    const struct
    {
        const char *name;
        Fields before;
        QByteArray field;
        Fields after;
    } rows[] = {
        {"new name", {{"A", "1"}}, "B", {{"A", "1"}, {"B", "x"}}},
        {"same name", {{"A", "1"}, {"B", "2"}}, "A", {{"A", "x"}, {"B", "2"}}},
        {"other case", {{"X-Quenlo-Client", "1"}}, "x-quenlo-client", {{"X-Quenlo-Client", "x"}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        WebRequest request {QUrl("https://example.com/"), row.before};
        request.setRawHeader(row.field, "x");
        EXPECT_EQ(request.headers, row.after);
    }
}

} // namespace
