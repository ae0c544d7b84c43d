#include "platform/core/Rand.h"

namespace {
thread_local unsigned int t_seed = 1;
}

int MsRand()
{
    t_seed = t_seed * 214013u + 2531011u;
    return static_cast<int>((t_seed >> 16) & 0x7fffu);
}

void MsSrand(unsigned seed)
{
    t_seed = seed;
}
