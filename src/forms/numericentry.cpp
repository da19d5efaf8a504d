#include "numericentry.h"
