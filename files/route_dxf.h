// The route's 超高方式图 (route/route_drawing) as a DXF file for a CAD sheet, written with dxflib.
#pragma once

#include <optional>
#include <string>

#include "route/route_drawing.h"

// The drawing as an AutoCAD R2000 DXF file (dxflib writes no later version): its texts in GBK
// under $DWGCODEPAGE ANSI_936, as that version carries Chinese; nothing when it cannot be made.
std::optional<std::string> DxfBytes(const RouteDrawing& drawing);
