#pragma once
// The stored document read ahead. Reading, inflating, parsing and completing a full
// settings file takes a few hundred milliseconds; the program starts that on a worker
// thread first thing, while the framework and the window are being made, and the host's
// restore takes the finished document instead of reading the file itself. The document
// reaches the message thread whole, through the restore, so nothing sees it half read.

#include "link/Settings.h"
#include "model/DocumentRepair.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace NsT4a
{
struct StoredDocumentRead
{
    bool readable = false;               // the file held a mapping document
    juce::ValueTree document;            // as read, completed when `repairs` is set
    std::optional<RepairReport> repairs; // set when it carries this program's version
    // The file's other keys, when its contents could be read (kept by the next store).
    std::optional<Settings::OtherValues> otherValues;
    // The factory defaults, when the read ahead found that the restore will need them:
    // no settings file yet (a first start), or a document of another version.
    juce::ValueTree defaults;
};

/** What the restore does with a settings file (or its backup): reads and parses its
    stored document and, when the document carries this program's version, completes it. */
StoredDocumentRead readStoredDocument (const juce::File& file);

// Called on the message thread (before the framework starts: the thread that becomes it).
namespace StoredDocumentPrefetch
{
/** Starts readStoredDocument of the file on a worker thread, which also builds the
    factory defaults when the read shows that the restore will need them. A read started
    before and not taken is waited for and dropped. */
void start (const juce::File& settingsFile);

/** The read started for this file, once it has ended (waits for it). Nothing when no read
    was started for this file, or it was taken already. */
std::optional<StoredDocumentRead> take (const juce::File& file);

/** Waits for a read still under way and drops it (the program ends without restoring). */
void discard();
} // namespace StoredDocumentPrefetch
} // namespace NsT4a
