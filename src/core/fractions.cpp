#include "fractions.h"
