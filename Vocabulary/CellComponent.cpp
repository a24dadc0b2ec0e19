// The component on each board cell node (all of it lives in the header).
#include "Vocabulary/CellComponent.h"
