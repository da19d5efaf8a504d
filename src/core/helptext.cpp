#include "helptext.h"
