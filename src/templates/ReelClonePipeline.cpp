#include "ReelClonePipeline.h"

#include "ReelCloner.h"

using namespace Qt::StringLiterals;

namespace ReelClonePipeline {

QCoro::Task<Result<QUrl>> run(ReelCloner &, qint64, QString, std::optional<QString>, AppState &,
                              std::stop_token)
{
    co_return Error {u"The reel was not cloned."_s};
}

} // namespace ReelClonePipeline
