// The error a failed step on a file becomes at the FFmpeg boundary: the system's reasons stay in
// the sentence; FFmpeg's own codes give a sentence of which file and what a person can do, with
// FFmpeg's words as the detail.
#include "platform/av/libraries/FFmpeg.h"

#include <gtest/gtest.h>

using namespace av;

TEST(FileError, theSystemsReasonsStayInTheSentenceAndFFmpegsOwnGoToTheDetail)
{
    ASSERT_TRUE(loadFFmpeg().ok());
    struct Row
    {
        const char *action;
        int code;
        const char *message;
        const char *detail;
    };
    const Row rows[] = {
        {"open", AVERROR(ENOENT), "Could not open Harbour.mp4: No such file or directory.", ""},
        {"write", AVERROR(ENOSPC), "Could not write Harbour.mp4: No space left on device.", ""},
        {"open", AVERROR_INVALIDDATA, "Harbour.mp4 is not a supported video, image, or audio file.",
         "Invalid data found when processing input."},
        {"read", AVERROR_EOF, "Harbour.mp4 is not a supported video, image, or audio file.", "End of file."},
        {"decode", AVERROR_DECODER_NOT_FOUND, "Harbour.mp4 is not a supported video, image, or audio file.",
         "Decoder not found."},
        {"decode", AVERROR_INVALIDDATA,
         "Could not decode Harbour.mp4: the file may be damaged. Replace it with a copy that plays.",
         "Invalid data found when processing input."},
        {"encode", AVERROR_ENCODER_NOT_FOUND,
         "Could not encode Harbour.mp4. Try another resolution or frame rate.", "Encoder not found."},
        {"write", AVERROR_EXTERNAL, "Could not write Harbour.mp4. Try again in another folder.",
         "Generic error in an external library."},
    };
    for (const Row &row : rows) {
        const Error error
            = fileError(QString::fromLatin1(row.action), QStringLiteral("/footage/Harbour.mp4"), row.code);
        EXPECT_EQ(error.message, QString::fromLatin1(row.message)) << row.action << " " << row.code;
        EXPECT_EQ(error.detail, QString::fromLatin1(row.detail)) << row.action << " " << row.code;
    }
}
