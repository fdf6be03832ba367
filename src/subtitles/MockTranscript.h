#pragma once

// A fixed, timed transcript of 25 words for runs with VISTREL_MOCK_TRANSCRIPT set: no sign-in, no
// export, no request. The words are laid out from 0.3 s and only ever shortened to fit a duration.

#include "model/overlays/CaptionBar.h"

#include <QList>
#include <QString>

namespace MockTranscript {

extern const QString kText;

// The words of kText, scaled into `duration` less 0.2 s when they would not fit; a duration of
// 0.5 s or less leaves them as laid out.
QList<CaptionWord> words(double duration);

} // namespace MockTranscript
