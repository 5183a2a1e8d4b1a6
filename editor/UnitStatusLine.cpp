/*
 * Shows the connected units, or a passing notice in their place. A 250 ms timer and the transfer
 * records' change messages both lead to refresh, which builds a new list of entries, compares it
 * with the one shown, and repaints and calls onChange if they differ. The notice lies over the
 * entries without replacing them, so paint and getText test it first and the units are current
 * again when it ends.
 */
#include "UnitStatusLine.h"

#include "EditorColours.h"
#include "EditorTexts.h"
#include "link/platform/MidiPorts.h"

namespace NsT4a
{
namespace
{
juce::Colour colourOf (UnitStatusEntry::Kind kind)
{
    switch (kind)
    {
        case UnitStatusEntry::holdsMapping: return juce::Colours::limegreen;
        case UnitStatusEntry::sending: return juce::Colours::orange;
        case UnitStatusEntry::failed: return juce::Colours::red;
        case UnitStatusEntry::waiting: break;
    }
    return juce::Colours::lightgrey;
}

// Position counts: the same units in another order are a change, as their cells would move.
bool sameEntries (const juce::Array<UnitStatusEntry>& a, const juce::Array<UnitStatusEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].kind != b[i].kind)
            return false;
    return true;
}
} // namespace

UnitStatusLine::UnitStatusLine()
{
    // onChange is still empty here, so the first refresh fills the entries without telling anyone.
    unitTransferRecords().addChangeListener (this);
    refresh();
    startTimer (refreshMs);
}

UnitStatusLine::~UnitStatusLine()
{
    // The records keep a plain pointer to this listener and would otherwise call a destroyed line.
    unitTransferRecords().removeChangeListener (this);
}

void UnitStatusLine::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refresh();
    // An automatic transfer runs inside the device link's timer tick, when the window's
    // own repaint would wait for the tick to end: the line is painted at once.
    if (auto* peer = getPeer())
        peer->performAnyPendingRepaintsNow();
}

void UnitStatusLine::showNotice (const juce::String& text)
{
    notice = text;
    noticeEnds = juce::Time::getMillisecondCounter() + (juce::uint32) noticeMs;
    repaint();
    if (onChange != nullptr)
        onChange();
}

void UnitStatusLine::refresh()
{
    // A notice shown at 1000 ms ends at 9000 and goes at the next refresh after that. It needs its
    // own repaint because unchanged entries return below.
    if (notice.isNotEmpty() && juce::Time::getMillisecondCounter() >= noticeEnds)
    {
        notice.clear();
        repaint();
    }
    auto now = unitStatusEntries (vexa::MidiPorts::getOutputNames(), unitTransferRecords(), editsWaitingToBeSent());
    if (sameEntries (now, entries))
        return;
    // Stored before onChange runs, so a callback that reads the entries sees the new ones.
    entries = std::move (now);
    repaint();
    if (onChange != nullptr)
        onChange();
}

juce::String UnitStatusLine::getText() const
{
    if (notice.isNotEmpty())
        return notice;
    if (entries.isEmpty())
        return StrNoUnitConnected;
    juce::StringArray texts;
    for (const auto& entry : entries)
        texts.add (entry.text);
    return texts.joinIntoString ("   ");
}

void UnitStatusLine::paint (juce::Graphics& g)
{
    g.fillAll (bkgGrey);
    g.setFont (juce::Font (13.0f));
    auto area = getLocalBounds().reduced (8, 0);
    if (notice.isNotEmpty())
    {
        g.setColour (juce::Colours::white);
        g.drawFittedText (notice, area, juce::Justification::centredLeft, 1, 0.8f);
        return;
    }
    // This return also keeps the division below from a count of zero.
    if (entries.isEmpty())
    {
        g.setColour (juce::Colours::lightgrey);
        g.drawText (StrNoUnitConnected, area, juce::Justification::centredLeft, true);
        return;
    }
    // Each unit: a dot in its state's colour, then its text; units share the width.
    const int cellWidth = area.getWidth() / entries.size();
    for (const auto& entry : entries)
    {
        // The width is rounded down: three units in 784 pixels get 261 each and one pixel stays
        // free.
        auto cell = area.removeFromLeft (cellWidth);
        const auto dot = cell.removeFromLeft (14).withSizeKeepingCentre (8, 8).toFloat();
        g.setColour (colourOf (entry.kind));
        g.fillEllipse (dot);
        g.setColour (entry.kind == UnitStatusEntry::failed ? juce::Colour (0xFFFF8A80) : juce::Colours::white);
        g.drawFittedText (entry.text, cell.reduced (2, 0), juce::Justification::centredLeft, 1, 0.8f);
    }
}
} // namespace NsT4a
