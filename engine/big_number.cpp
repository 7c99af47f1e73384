#include "engine/big_number.h"
