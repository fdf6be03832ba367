#pragma once

// libheif is loaded when the first HEIF photo is decoded rather than at start, as FFmpeg is
// (FFmpegLibraries.h): it pulls in the libraries of four video codecs. Its functions are reached
// through this table; the soname carries the major version of the header it is built against.
//
// Threads: any; the first use loads. Failure: no table when libheif cannot be loaded, and the log
// says why, once.

#include <libheif/heif.h>

namespace av {

#define VISTREL_HEIF_FUNCTIONS(X)                                                                            \
    X(heif_context_alloc)                                                                                    \
    X(heif_context_free)                                                                                     \
    X(heif_context_get_primary_image_handle)                                                                 \
    X(heif_context_read_from_file)                                                                           \
    X(heif_decode_image)                                                                                     \
    X(heif_image_get_height)                                                                                 \
    X(heif_image_get_plane_readonly)                                                                         \
    X(heif_image_get_width)                                                                                  \
    X(heif_image_handle_get_height)                                                                          \
    X(heif_image_handle_get_width)                                                                           \
    X(heif_image_handle_release)                                                                             \
    X(heif_image_release)

struct HeifFunctions
{
#define VISTREL_HEIF_POINTER(name) decltype(&::name) name = nullptr;
    VISTREL_HEIF_FUNCTIONS(VISTREL_HEIF_POINTER)
#undef VISTREL_HEIF_POINTER
};

// The table, loading libheif on first use; null when it cannot be loaded.
const HeifFunctions *heifFunctions();

} // namespace av
