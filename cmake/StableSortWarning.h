// Included before every source when Clang builds against libstdc++ 12: its stable_sort calls the
// library's own deprecated get_temporary_buffer, and Clang reports that at every call. The warning
// is turned off for that one header, where it is read first.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
#include <bits/stl_tempbuf.h>
#pragma clang diagnostic pop
