#include "link/StoredDocumentPrefetch.h"

#include "link/MappingFile.h"
#include "model/CtlStore.h"
#include "model/Indexes.h"
#include "model/MarkupWalker.h"
#include "model/StartupPhases.h"
#include "model/Tags.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

namespace NsT4a
{
StoredDocumentRead readStoredDocument (const juce::File& file)
{
    StoredDocumentRead read;
    std::string text;
    Settings::OtherValues others;
    const bool found = Settings::readStoredValue (Settings::stateKey.toString(), text, file, others);
    // Other keys come only from a file whose contents could be read; a read that gives
    // none leaves the host's (none yet) as they are.
    if (found || ! others.empty())
        read.otherValues = std::move (others);
    if (! found)
        return read;
    ControlsAsRead asRead;
    read.readable = parseMappingDocument (text, read.document, &asRead).wasOk();
    std::string().swap (text); // gives its buffer back (an assignment keeps it)
    if (read.readable && read.document.getProperty (Tags::version).toString() == MyConf::confVersion)
    {
        read.repairs = completeDocument (read.document, asRead);
        startupPhases().mark (StartupPhase::repaired);
    }
    return read;
}

namespace
{
// This program writes the units one after the other, so the first ends where the second
// begins. Text split anywhere else does not parse, or fails the first unit's checks.
constexpr std::string_view unitStart = "<model";

// The stored document's text as far as the start of its second unit, inflated no further:
// empty when the file holds no document or the document has one unit only.
std::string textUpToSecondUnit (const juce::File& file)
{
    std::string text;
    Settings::readStoredValueStart (Settings::stateKey.toString(), file, SecondUnitWatch(), text);
    return text;
}
} // namespace

bool SecondUnitWatch::operator() (std::string_view soFar)
{
    for (auto at = soFar.find (unitStart, from); at != std::string_view::npos; at = soFar.find (unitStart, from))
    {
        from = at + 1;
        if (++starts == 2)
            return true;
    }
    // A unit's start cut off by the end of what has come is looked for again.
    if (soFar.size() >= unitStart.size())
        from = std::max (from, soFar.size() - unitStart.size() + 1);
    return false;
}

namespace
{
/** An attribute of a start tag written as a whole number; fallback when it is missing,
    -1 when it is something else. */
int numberAttribute (std::string_view tag, std::string_view name, int fallback)
{
    for (auto at = tag.find (name); at != std::string_view::npos; at = tag.find (name, at + 1))
    {
        auto from = at + name.size();
        if (at == 0 || ! MarkupWalker::isSpace (tag[at - 1]) || tag.compare (from, 2, "=\"") != 0)
            continue;
        from += 2;
        int value = 0, digits = 0;
        for (; from < tag.size() && tag[from] >= '0' && tag[from] <= '9' && digits < 6; ++from, ++digits)
            value = value * 10 + (tag[from] - '0');
        return digits > 0 && from < tag.size() && tag[from] == '"' ? value : -1;
    }
    return fallback;
}

/** The first unit's text with what the editor shows of it while the rest is read: each
    slot's DAW mode that stands for its controls whole, its other modes as empty elements
    with their own attributes. Everything else stays as it is written, so the text reads as
    the same unit less those controls; from where the text takes another shape than this
    program writes, it is kept whole. */
std::string withShownModesOnly (std::string_view text)
{
    constexpr auto npos = MarkupWalker::npos;
    constexpr std::string_view slot = "slot", mode = "mode";
    const MarkupWalker walker (text);
    std::string out;
    size_t copied = 0;
    bool selfClosing = false;
    auto pos = text.find (unitStart);
    pos = pos == npos ? npos : walker.skipStartTag (pos, selfClosing);
    while (pos != npos && ! selfClosing)
    {
        pos = walker.skipMisc (pos);
        if (pos == npos || ! walker.tagAt (pos, slot))
            break;
        const auto slotStart = pos;
        bool emptySlot = false;
        pos = walker.skipStartTag (pos, emptySlot);
        if (pos == npos || emptySlot)
            continue;
        const int shown = CtlStore::modeOfControls (numberAttribute (text.substr (slotStart, pos - slotStart),
                                                                     Tags::current.getCharPointer().getAddress(), 0));
        for (int position = 1; (pos = walker.skipMisc (pos)) != npos && walker.tagAt (pos, mode); ++position)
        {
            bool emptyMode = false;
            const auto content = walker.skipStartTag (pos, emptyMode);
            // A mode holds controls only: its content ends at the first end tag of a mode.
            const auto endTag = content == npos || emptyMode ? content : text.find ("</mode", content);
            const auto end = endTag == npos || emptyMode ? endTag : text.find ('>', endTag);
            if (end == npos || (! emptyMode && ! walker.tagAt (endTag, mode, true)))
            {
                pos = npos;
                break;
            }
            pos = emptyMode ? content : end + 1;
            if (! emptyMode && position != shown)
            {
                out.append (text.substr (copied, content - 1 - copied));
                out.append ("/>");
                copied = pos;
            }
        }
        if (pos == npos || ! walker.tagAt (pos, slot, true))
            break;
        pos = text.find ('>', pos);
        pos = pos == npos ? npos : pos + 1;
    }
    out.append (text.substr (copied));
    return out;
}
} // namespace

juce::ValueTree readFirstUnit (std::string xmlText)
{
    const auto first = xmlText.find (unitStart);
    const auto second = first == std::string::npos ? std::string::npos : xmlText.find (unitStart, first + 1);
    if (second == std::string::npos)
        return {};

    auto shownText = withShownModesOnly (std::string_view (xmlText).substr (0, second));
    std::string().swap (xmlText); // megabytes, no longer needed
    shownText.append ("</store>");
    juce::ValueTree store;
    ControlsAsRead asRead;
    if (parseMappingDocument (shownText, store, &asRead).failed()
        || store.getProperty (Tags::version).toString() != MyConf::confVersion
        || store.getProperty (Tags::current, defaBase).toString() != juce::String (defaBase)
        || store.getNumChildren() != 1
        || ! unitCompleteAsRead (store.getChild (0), 0, asRead, UnitControls::ofShownModes))
        return {};
    return store;
}

namespace StoredDocumentPrefetch
{
namespace
{
// Used from the message thread only, except what the mutex guards.
struct Prefetch
{
    std::thread worker;
    juce::File file;
    bool firstUnitAhead = false;

    std::mutex mutex;
    std::condition_variable changed;
    StoredDocumentRead result;   // written by the worker as it ends
    bool ended = true;           // no read under way
    bool firstUnitKnown = false; // the worker has read the first unit, or found none
    juce::ValueTree firstUnit;
    bool resumed = false;

    void join()
    {
        resume();
        if (worker.joinable())
            worker.join();
    }

    void resume()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            resumed = true;
        }
        changed.notify_all();
    }

    /** On the worker: hands the first unit out, then pauses while the window is made. */
    void offerFirstUnit (std::string xmlText)
    {
        auto unit = readFirstUnit (std::move (xmlText));
        const bool offered = unit.isValid();
        std::unique_lock<std::mutex> lock (mutex);
        firstUnit = std::move (unit);
        firstUnitKnown = true;
        changed.notify_all();
        if (offered)
            changed.wait_for (lock, std::chrono::milliseconds (pauseLimitMs), [this] { return resumed; });
    }

    ~Prefetch() { join(); }
};

Prefetch& prefetch()
{
    static Prefetch instance;
    return instance;
}
} // namespace

void start (const juce::File& settingsFile, FirstUnit firstUnit, std::function<void()> beforehand)
{
    auto& p = prefetch();
    p.join();
    p.file = settingsFile;
    p.firstUnitAhead = firstUnit == FirstUnit::ahead;
    {
        const std::lock_guard<std::mutex> lock (p.mutex);
        p.result = {};
        p.ended = false;
        p.firstUnitKnown = false;
        p.firstUnit = {};
        p.resumed = false;
    }
    // The defaults depend on the edited unit and the slots' send settings, which nothing
    // changes before the restore has taken this read (and joined this thread).
    p.worker = std::thread ([&p, settingsFile, ahead = p.firstUnitAhead, beforehand = std::move (beforehand)]
    {
        if (beforehand)
            beforehand();
        // The first unit comes from as little of the file as holds it: the start of the
        // text, inflated on its own.
        if (ahead)
            p.offerFirstUnit (textUpToSecondUnit (settingsFile));
        auto read = readStoredDocument (settingsFile);
        const bool restoreUsesDefaults = read.readable ? ! read.repairs.has_value() : ! settingsFile.existsAsFile();
        if (restoreUsesDefaults)
            read.defaults = CtlStore().getState();
        {
            const std::lock_guard<std::mutex> lock (p.mutex);
            p.result = std::move (read);
            p.ended = true;
            p.firstUnitKnown = true;
        }
        p.changed.notify_all();
    });
}

juce::ValueTree takeFirstUnit (const juce::File& file)
{
    auto& p = prefetch();
    if (! p.firstUnitAhead || p.file == juce::File() || p.file != file)
        return {};
    std::unique_lock<std::mutex> lock (p.mutex);
    p.changed.wait (lock, [&p] { return p.firstUnitKnown; });
    return std::exchange (p.firstUnit, {});
}

void resume()
{
    prefetch().resume();
}

void waitUntilEnded()
{
    auto& p = prefetch();
    std::unique_lock<std::mutex> lock (p.mutex);
    p.changed.wait (lock, [&p] { return p.ended; });
}

std::optional<StoredDocumentRead> take (const juce::File& file)
{
    auto& p = prefetch();
    if (p.file == juce::File() || p.file != file)
        return std::nullopt;
    p.join();
    p.file = juce::File();
    const std::lock_guard<std::mutex> lock (p.mutex);
    p.firstUnit = {};
    return std::exchange (p.result, {});
}

void discard()
{
    auto& p = prefetch();
    p.join();
    p.file = juce::File();
    const std::lock_guard<std::mutex> lock (p.mutex);
    p.result = {};
    p.firstUnit = {};
}
} // namespace StoredDocumentPrefetch
} // namespace NsT4a
