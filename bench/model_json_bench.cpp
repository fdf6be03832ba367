// Encodes and decodes a large project through the model's JSON, compares our writer and reader
// with nlohmann's dump and parse of the same document, and times whole-project copies.

#include "FoundationProject.h"
#include "model/json/JsonReader.h"
#include "model/json/JsonWriter.h"
#include "model/project/Project.h"

#include "BestTime.h"

#include <nlohmann/json.hpp>

#include <cstdio>

// Each timed step leaves its result for the next: the project becomes a tree, the tree becomes
// text, and that one text feeds both parsers before our parsed tree is decoded into a project
// again. The order therefore matters, as a step moved up would measure empty input. The exit
// status is 0 when the decoded project equals the one that went in, and 1 otherwise.
int main()
{
    const Project project = foundationProject();
    const int runs = 5;

    JSONValue tree;
    const double encodeTree = bestSeconds(runs, [&] { tree = toJson(project); });
    std::string text;
    // Indented like the dump(2) below, so both writers also spend time on whitespace.
    const double ours
        = bestSeconds(runs, [&] { text = *writeJson(tree, {.pretty = true, .escapeSlashes = true}); });
    const double megabytes = static_cast<double>(text.size()) / 1e6;

    // nlohmann's own tree of the same document, printed and parsed the same way.
    nlohmann::json theirTree;
    const double nlohmannParse = bestSeconds(runs, [&] { theirTree = nlohmann::json::parse(text); });
    std::string theirs;
    const double nlohmannDump = bestSeconds(runs, [&] { theirs = theirTree.dump(2); });

    JSONValue parsed;
    const double parse = bestSeconds(runs, [&] { parsed = *parseJson(text); });
    Project decoded;
    const double decodeTree = bestSeconds(runs, [&] { decoded = *decodeJson<Project>(parsed); });

    Project copy;
    const double copyTime = bestSeconds(1000, [&] { copy = project; });
    // The edit goes to a copy because project is compared with decoded at the end. The indices
    // need at least six tracks, and 101 clips in the sixth.
    const double editTime = bestSeconds(100, [&] {
        Project edited = project;
        edited.tracks[5].clips[100].volume = 0.5f;
    });

    std::printf("document: %.2f MB, %d clips, %lld words\n", megabytes, 5000,
                static_cast<long long>(project.tracks.first().subtitles->words.size()));
    std::printf("encode to tree:      %8.2f ms\n", encodeTree * 1e3);
    std::printf("write (ours):        %8.2f ms  %7.1f MB/s\n", ours * 1e3, megabytes / ours);
    // The rate uses the size of nlohmann's own text, since dump leaves slashes unescaped and the
    // two lengths can differ. The ratio divides times, so below 1 means ours was faster.
    std::printf("write (nlohmann):    %8.2f ms  %7.1f MB/s  ours/nlohmann = %.2f\n", nlohmannDump * 1e3,
                static_cast<double>(theirs.size()) / 1e6 / nlohmannDump, ours / nlohmannDump);
    std::printf("parse (strict):      %8.2f ms  %7.1f MB/s\n", parse * 1e3, megabytes / parse);
    std::printf("parse (nlohmann):    %8.2f ms  %7.1f MB/s  ours/nlohmann = %.2f\n", nlohmannParse * 1e3,
                megabytes / nlohmannParse, parse / nlohmannParse);
    std::printf("decode from tree:    %8.2f ms\n", decodeTree * 1e3);
    std::printf("round trip equal:    %s\n", decoded == project ? "yes" : "NO");
    std::printf("project copy:        %8.3f us\n", copyTime * 1e6);
    std::printf("copy + one-clip edit:%8.3f us\n", editTime * 1e6);
    return decoded == project ? 0 : 1;
}
