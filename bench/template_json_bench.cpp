// Reads, validates and writes a template of 10,000 segments and 10,000 texts, as an import and a
// template.json round trip do, next to nlohmann's own parse and dump of the same file.

#include "templates/Template.h"

#include "BestTime.h"
#include "LargeTemplate.h"

#include <nlohmann/json.hpp>

#include <cstdio>

int main()
{
    const std::string text = largeTemplate(10000).data()->toStdString();
    const int runs = 15;

    bool valid = false;
    QByteArray written;
    const double read = bestSeconds(runs, [&] { valid = Template::read(text)->validate().ok(); });
    const double write = bestSeconds(runs, [&] { written = *Template::read(text)->data(); });
    const double ours = bestSeconds(runs, [&] {
        const auto template_ = Template::read(text);
        valid = template_->validate().ok();
        written = *template_->data();
    });

    std::string dumped;
    const double theirs = bestSeconds(runs, [&] { dumped = nlohmann::json::parse(text).dump(2); });

    std::printf("template of 10,000 segments and 10,000 texts: %.2f MB, valid %s, written back %s\n",
                static_cast<double>(text.size()) / 1e6, valid ? "yes" : "no",
                written.toStdString() == text ? "byte for byte" : "DIFFERENTLY");
    std::printf("read + validate              %7.1f ms\n", read * 1e3);
    std::printf("read + write                 %7.1f ms\n", write * 1e3);
    std::printf("read + validate + write      %7.1f ms\n", ours * 1e3);
    std::printf("nlohmann parse + dump        %7.1f ms\n", theirs * 1e3);
    std::printf("ratio                        %7.2fx\n", ours / theirs);
    return 0;
}
