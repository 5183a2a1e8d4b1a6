#pragma once
// The settings file: one key, "state", holding the whole mapping document as XML.

#include <juce_data_structures/juce_data_structures.h>

namespace NsT4a
{
class Settings : public juce::ApplicationProperties
{
public:
    Settings();

    /** The storage options: "T4A.conf" in "VexaLabs/T4A", common to all users, compressed. */
    static juce::PropertiesFile::Options storageOptions();

    /** The properties file every read and write goes through (the all-users one, or the
        per-user one when that cannot be written). */
    juce::PropertiesFile* getSettingsFile();

    /** Stores a value and writes the file so that a crash or a full disk never leaves a
        damaged file in place of the previous one. False when the file could not be written. */
    bool storeDurably (const juce::String& key, const juce::String& value);

    /** Tests keep their settings in a folder of their own (an empty file: the real location). */
    static void setFolderForTesting (const juce::File& folder);

    /** The program's --settings option: this run reads and writes that file instead
        (an empty file: the real location). */
    static void setFileForThisRun (const juce::File& file);

    inline static const juce::Identifier stateKey { "state" };
};
} // namespace NsT4a
