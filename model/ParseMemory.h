#pragma once
// Where the XML parser's memory comes from. Parsing a full document takes about 90 MB of
// parser nodes for a moment; taken from the C library's heap, that memory stayed in the
// process after the parse was dropped (the library keeps freed heap memory for later).
// Taken in regions of its own instead, it goes back to the system with the parse.

#include <cstddef>

namespace NsT4a
{
/** Makes the parser take its memory from the regions below, for the rest of the process.
    Called before any parse (the XML reader does so as the program starts); true when the
    regions are used on this system. */
bool parseInRegionsOfItsOwn();

/** While one lives, regions emptied by a dropped parse are kept (a few) for the next
    parse instead of going back to the system, so a document read in parts reuses the
    same memory for each part. They go back when the last keeper goes. */
class KeepParseRegions
{
public:
    KeepParseRegions();
    ~KeepParseRegions();
    KeepParseRegions (const KeepParseRegions&) = delete;
    KeepParseRegions& operator= (const KeepParseRegions&) = delete;
};

/** Bytes mapped for the regions now (not necessarily touched). */
std::size_t parseRegionBytes();

/** The most bytes mapped for the regions at once since the last call (or the start). */
std::size_t takeParseRegionPeak();

/** The parser's allocation functions: a block of at least size bytes, aligned to 16
    (null when the system has no memory left), and its release. */
void* allocateParseBlock (std::size_t size);
void freeParseBlock (void* block);
} // namespace NsT4a
