// The route's 超高方式图 (route/route_drawing) as a DXF file for a CAD sheet, written with dxflib.
#pragma once

#include <optional>
#include <string>

#include "route/route_drawing.h"

// The drawing as an AutoCAD R2000 DXF file (dxflib writes no later version), all ASCII: every
// Chinese character of its texts and layer names as DxfText's \U+XXXX escape, which CAD programs
// read whatever the code page (the header names ANSI_936, the Chinese one); the texts in style HZ
// (gbenor.shx with the big font gbcbig.shx). Nothing when the file cannot be made.
std::optional<std::string> DxfBytes(const RouteDrawing& drawing);
