#pragma once
// The stored document read ahead. Reading, inflating, parsing and completing a full
// settings file takes a few hundred milliseconds; the program starts that on a worker
// thread first thing, while the framework and the window are being made, and the host's
// restore takes the finished document instead of reading the file itself. The document
// reaches the message thread whole, through the restore, so nothing sees it half read;
// only the edited unit's part may reach it first, as a document of its own that the host
// shows while nothing may change it (Host::Impl::isRestoring).

#include "link/Settings.h"
#include "model/DocumentRepair.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

/** The first unit of a stored document's XML text, read on its own as far as the editor
    shows it: a "store" with the root's properties and that one unit, its slots and their
    DAW modes with their own properties, but controls only in the mode that stands for each
    slot's (CtlStore::modeOfControls). Given when the document carries this program's
    version, edits its first unit, and what was read of that unit is complete as read (so
    that the whole document, once read and completed, holds the same). Invalid otherwise. */
juce::ValueTree readFirstUnit (std::string xmlText);

/** Watches a document's text as it grows, shown whole each time (as
    Settings::readStoredValueStart shows it): true once it holds the start of the second
    unit, the end of the first. */
class SecondUnitWatch
{
public:
    bool operator() (std::string_view soFar);

private:
    size_t from = 0; // where the next unit's start may begin
    int starts = 0;  // unit starts seen
};

// Called on the message thread (before the framework starts: the thread that becomes it),
// except where said otherwise.
namespace StoredDocumentPrefetch
{
/** Whether the worker first reads the edited unit's part on its own (see takeFirstUnit). */
enum class FirstUnit
{
    notAhead,
    ahead,
};

/** Starts readStoredDocument of the file on a worker thread, which also builds the
    factory defaults when the read shows that the restore will need them. A read started
    before and not taken is waited for and dropped. The worker first runs beforehand, when
    given: other work that the window will need, done while the framework makes it. */
void start (const juce::File& settingsFile, FirstUnit firstUnit = FirstUnit::notAhead,
            std::function<void()> beforehand = {});

/** When the read was started with the first unit ahead for this file: that unit's part of
    the stored document (readFirstUnit), as soon as the worker has read it; invalid when
    there is none (waits until the worker knows). Once it is handed out, the worker leaves
    the processor to the window for a while (until resume, a take, or pauseLimitMs) before
    it reads the whole document. Each read hands it out once. */
juce::ValueTree takeFirstUnit (const juce::File& file);
inline constexpr int pauseLimitMs = 300;

/** Lets the worker go on to the whole document now (from any thread). */
void resume();

/** Blocks the calling thread, which may be any thread, until the read started has ended
    (at once when none was started). */
void waitUntilEnded();

/** The read started for this file, once it has ended (waits for it). Nothing when no read
    was started for this file, or it was taken already. */
std::optional<StoredDocumentRead> take (const juce::File& file);

/** Waits for a read still under way and drops it (the program ends without restoring). */
void discard();
} // namespace StoredDocumentPrefetch
} // namespace NsT4a
