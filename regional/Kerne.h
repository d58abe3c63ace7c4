#pragma once

// The processors a program may run on: those of its affinity mask (taskset,
// a container's cpuset), not all the machine has.

unsigned Nutzbare_Kerne();
