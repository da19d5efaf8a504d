#include "radiogroup.h"
