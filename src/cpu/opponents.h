// Creation and deletion of the four opponent objects.
#pragma once
#include "cpu/cpu_mastar.h"
