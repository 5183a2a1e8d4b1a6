#pragma once
// How long this process has run, counted from the moment the system started it, so that
// work done before main (loading the program and its libraries) is counted too.

/** Milliseconds since the process started. On Linux from the kernel's start time of the
    process (kept across exec, in steps of the clock tick, usually 10 ms); elsewhere since
    this program's static data was set up, the first moment it can take. */
double millisecondsSinceProcessStart();
