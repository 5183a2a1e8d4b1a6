// A .syx dump read back. Any bytes are either refused with a reason or decoded into
// slots of one unit, each with a valid DAW mode and all its parts; a decoded dump goes
// into a document without harm.

#include "FuzzSupport.h"

#include "link/SysExImport.h"
#include "link/protocol/SysExDecoder.h"
#include "model/CtlMode.h"
#include "model/CtlStore.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    using t4afuzz::check;
    NsT4a::SysExDump dump;
    const auto result = NsT4a::decodeSysExDump (data, size, dump);
    if (result.failed())
    {
        check (result.getErrorMessage().isNotEmpty(), "a refusal without a reason");
        return 0;
    }

    check (dump.addressedPid == MyConf::pids[0] || dump.addressedPid == MyConf::pids[1], "a dump of no unit of the family");
    check (dump.numMessages > 0, "a dump without messages");
    bool anySlot = false;
    for (const auto& slot : dump.slots)
        if (slot.present)
        {
            anySlot = true;
            check (NsT4a::CtlMode (slot.mode).isValid(), "a slot without a valid DAW");
        }
    check (anySlot, "a dump without a slot");

    // One document for the whole run: building one per input would cost more than the rest.
    static juce::ValueTree document = NsT4a::CtlStore().getState();
    const auto report = NsT4a::importSysExDump (dump, document, NsT4a::unitOfDump (dump));
    check (! report.slots.empty(), "an import that put in no slot");
    return 0;
}
