#include "unit_about.h"
