#pragma once
// The maker's hardware models as the upgrader and the device link know them:
// a product id per model, its display name, and the recognition of a model
// from a MIDI port name. Only the T4 family is catalogued in this build; any
// other id reads as unknown.

#include "model/UnitModels.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

namespace vexa
{
class Product
{
public:
    /** Product ids (plain int values); the T4 family's are the editor's units. */
    enum PID : int
    {
        unknown = 2000,
        t4a = MyConf::pids[0],
        t4b = MyConf::pids[1],
        t4b2 = MyConf::pids[2],
        t4b3 = MyConf::pids[3],
        t4b4 = MyConf::pids[4],
        t4b5 = MyConf::pids[5],
        t4b6 = MyConf::pids[6],
        t4b7 = MyConf::pids[7]
    };

    Product() noexcept = default;
    Product (PID pid) noexcept : id (pid) {}
    Product (int pid) noexcept : id (pid) {}

    bool operator== (int other) const noexcept { return id == other; }
    bool operator!= (int other) const noexcept { return id != other; }

    /** The id as a PID; an id the catalogue does not know reads as unknown. */
    operator PID() const noexcept;

    bool isValid() const noexcept { return validPID (id); }
    bool isUnknown() const noexcept { return id == unknown; }
    juce::String getName() const { return getName (id); }

    /** True for every id but the unknown one. */
    static bool validPID (int pid) noexcept { return pid != unknown; }

    /** The model name of an id; "Unknown" for an id not in the active name table. */
    static juce::String getName (int pid);

    /** The product a MIDI port name belongs to (unknown when no pattern matches). */
    static Product pidFromDeviceName (const juce::String& portName);

    /** Reads the server's catalogue into tree, keeping the entries of the product
        (defined with the firmware catalogue). A failure before the catalogue arrived
        leaves tree unchanged; "no match" leaves the catalogue's root without entries. */
    static juce::Result fetchAvailableFirmwares (int pid, juce::ValueTree& tree);

    /** Catalogues a product of another line for tests (this build knows only the T4
        family): its name, and a port-name pattern tried after the family's. Such a
        product is written over MIDI. */
    static void addOtherLineForTesting (int pid, const juce::String& name, const juce::String& portPattern);
    static void removeOtherLinesForTesting();

private:
    int id = unknown;
};
} // namespace vexa
