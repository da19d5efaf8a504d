#include "unit_jqm.h"
