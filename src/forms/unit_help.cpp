#include "unit_help.h"
