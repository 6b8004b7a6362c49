// The one rule for slopes whose signs look mistyped.
#include "entry/slope_sign.h"

bool SameSignSlopes(float i1, float i2) {
  return (i1 > 0 && i2 > 0) || (i1 < 0 && i2 < 0);
}
