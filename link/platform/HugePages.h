#pragma once
// Huge pages for the heap: a full mapping document is some 200 MB of small objects, and
// with the usual 4 KB pages a process that builds one spends most of that time in page
// faults (on a test machine, the editor's start with a full stored document: 1.2 s with
// 4 KB pages, about 0.75 s with huge pages).

/** Call first thing in main. On Linux with glibc 2.35 or later, where the kernel gives
    transparent huge pages to memory that asks for them, starts the program again in the
    same process, with the same arguments, and the C library's allocator told to ask
    (GLIBC_TUNABLES glibc.malloc.hugetlb=1). Returns, changing nothing, when that setting
    is already made (by this call before the restart, or by the user), anywhere else, or
    when the restart fails. */
void useHugePagesForTheHeap (char** argv);

/** Call first thing in main, before any thread starts. Has every thread allocate from the
    C library's main heap, the one given huge pages above, rather than from a heap of its
    own: the editor builds its stored document on a worker while it starts, and built in a
    worker's own heap the document took three to four times as long on a test machine. */
void shareOneHeapBetweenThreads();
