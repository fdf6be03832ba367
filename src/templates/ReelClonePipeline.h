#pragma once

// The cloning pipeline behind ReelCloner::clone: checks, download, analysis, template, project.
// It runs on the main thread inside the clone task and suspends only at the outside work it awaits
// (children, requests, imports); every stage change and line goes through the cloner under the
// clone's number, so a stale clone reports nothing.
//
// Cancellation: the stop token reaches the children, the requests and the sleeps, and the pipeline
// looks at it before each of its stages; from "creating" on it runs to its end.
//
// Failure: the sentence the user reads; a stop ends with ReelDownloader::cancelledError().
//
// Files: the download lands in the workspace's cache/reels/<hash of the link>, which the clone
// removes when it ends, made or not (a link there is removed, never followed); only a newer clone
// of the same link, started after this one was cancelled, keeps it, as its own download.

#include "model/Result.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>
#include <stop_token>

class AppState;
class ReelCloner;

namespace ReelClonePipeline {

// The new project's project.json.
QCoro::Task<Result<QUrl>> run(ReelCloner &cloner, qint64 generation, QString link,
                              std::optional<QString> name, AppState &state, std::stop_token stop);

} // namespace ReelClonePipeline
