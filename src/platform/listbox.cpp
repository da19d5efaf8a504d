#include "listbox.h"
