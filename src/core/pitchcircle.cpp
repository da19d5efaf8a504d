#include "pitchcircle.h"
