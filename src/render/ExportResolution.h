#pragma once

// The export sheet's resolutions, smallest first.
enum class ExportResolution { hd, qhd, uhd };
