#include "engine/natural/natural.h"
