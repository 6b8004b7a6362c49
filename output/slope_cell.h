// A slope as a printed report's cell, the same in the calculation's report and the route's.
#pragma once

#include "base/report.h"

// The slope in the "0.000" pattern at `column` when its text is negative, one column further
// otherwise, so that the first digits line up and the minus sign stands in the column before.
PrintText SlopeCell(float slope, int column);
