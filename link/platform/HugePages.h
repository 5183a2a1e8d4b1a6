#pragma once
// Huge pages for the heap: a full mapping document is some 200 MB of small objects, and
// with the usual 4 KB pages a process that builds one spends most of that time in page
// faults (on a test machine, the editor's start with a full stored document: 1.2 s with
// 4 KB pages, about 0.75 s with huge pages).

/** Call first thing in main, before any thread starts. On Linux with glibc, where the
    kernel gives transparent huge pages to memory that asks for them, sets the C library's
    allocator up so that the heap asks for them: every block comes from the heap (none is
    mapped on its own), the heap is grown at once by a reserve of address space asked for
    huge pages (memory is only taken as it is touched), and it is trimmed only when asked
    (giveBackFreedHeapMemory, which makes the reserve again).
    Changes nothing when glibc's own setting for this (GLIBC_TUNABLES glibc.malloc.hugetlb)
    is given, or anywhere else. */
void useHugePagesForTheHeap();

/** Gives the pages of freed blocks back to the system, then makes the reserve above again:
    for after a large passing use of memory, such as reading or writing the stored document
    (whose 27 MB of text, freed, would otherwise stay with the process until it is used
    again). Safe while other threads allocate. */
void giveBackFreedHeapMemory();

/** Call first thing in main, before any thread starts. Has every thread allocate from the
    C library's main heap, the one given huge pages above, rather than from a heap of its
    own: the editor builds its stored document on a worker while it starts, and built in a
    worker's own heap the document took three to four times as long on a test machine. */
void shareOneHeapBetweenThreads();
