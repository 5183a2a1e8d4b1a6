#pragma once
// The factory mapping listings (data only; see DefaultListings.cpp for the notation).

#include "CtlMode.h"

#include <array>

namespace NsT4a
{
struct DawListing
{
    int modeId;
    int classNibble;         // high nibble of byte 0 of the DAW's MIDI records
    const char* controls;    // controls other than the LCD buttons
    const char* exceptions;  // entries that replace some of "controls" for this DAW, or nullptr
    const char* lcdButtons;  // LCD buttons 1..80
};

struct FixedRecordListing
{
    int aid;
    const char* mackie;      // hex bytes, with "(bytes for slug, slug; ...)" exceptions
    const char* proTools;    // hex bytes
};

/** One listing per DAW table (nuendo shares cubase's). */
inline constexpr int numDawListings = 17;
/** Device indexes that belong to no control. */
inline constexpr int numFixedRecords = 41;

extern const std::array<DawListing, numDawListings> dawListings;
extern const std::array<FixedRecordListing, numFixedRecords> fixedRecordListings;
} // namespace NsT4a
