/*
 * Counts the processors in the process's affinity mask, else asks the standard library, whose
 * possible 0 becomes 1.
 */
#include "regional/Kerne.h"

#include <sched.h>

#include <thread>

unsigned Nutzbare_Kerne()
{
    cpu_set_t kerne;
    CPU_ZERO(&kerne);
    if (sched_getaffinity(0, sizeof(kerne), &kerne) == 0 && CPU_COUNT(&kerne) > 0)
        return static_cast<unsigned>(CPU_COUNT(&kerne));
    return std::max(1U, std::thread::hardware_concurrency());
}
