#include "areavolume.h"
