#pragma once

// The few Unicode classes the client reads text by, where Qt's QChar is not loaded: letters and
// numbers (general categories L and N), marks (M) and white space as QChar::isSpace has it. The
// tables are Unicode 14's, the version of the Qt the editor runs on, so both sides class a code
// point alike.

namespace Unicode {

bool isLetterOrNumber(char32_t codePoint);
bool isMark(char32_t codePoint);
bool isSpace(char32_t codePoint);

} // namespace Unicode
