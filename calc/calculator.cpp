#include "calc/view.h"
