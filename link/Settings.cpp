#include "Settings.h"

#include "AtomicFile.h"

namespace NsT4a
{
namespace
{
juce::File& testFolder()
{
    static juce::File folder;
    return folder;
}

juce::File& fileForThisRun()
{
    static juce::File file;
    return file;
}

// The framework's compressed properties format: a magic number, then a gzip stream of
// the number of keys and each key and value as strings.
constexpr int compressedMagicNumber = (int) juce::ByteOrder::makeInt ('C', 'P', 'R', 'P');

bool writeCompressedProperties (juce::OutputStream& out, const juce::StringPairArray& properties)
{
    if (! out.writeInt (compressedMagicNumber))
        return false;

    juce::GZIPCompressorOutputStream zipped (out, 9);
    if (! zipped.writeInt (properties.size()))
        return false;
    for (int i = 0; i < properties.size(); ++i)
        if (! zipped.writeString (properties.getAllKeys()[i]) || ! zipped.writeString (properties.getAllValues()[i]))
            return false;
    zipped.flush();
    return true;
}
} // namespace

Settings::Settings()
{
    setStorageParameters (storageOptions());
}

juce::PropertiesFile::Options Settings::storageOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "T4A";
    options.filenameSuffix = ".conf";
    options.folderName = "VexaLabs/T4A";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = true;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;

    // An absolute folder name is taken as it is.
    if (testFolder() != juce::File())
        options.folderName = testFolder().getFullPathName();
    if (const auto& file = fileForThisRun(); file != juce::File())
    {
        options.folderName = file.getParentDirectory().getFullPathName();
        options.applicationName = file.getFileNameWithoutExtension();
        options.filenameSuffix = file.getFileExtension();
    }
    return options;
}

juce::PropertiesFile* Settings::getSettingsFile()
{
    // The all-users file when it can be written, else the per-user one. Decided from the
    // folder's permissions: the framework's own probe writes the file, unchecked.
    auto* common = getCommonSettings (false);
    if (common == nullptr)
        return getUserSettings();

    auto existing = common->getFile();
    while (! existing.exists() && existing.getParentDirectory() != existing)
        existing = existing.getParentDirectory();
    return existing.hasWriteAccess() ? common : getUserSettings();
}

bool Settings::storeDurably (const juce::String& key, const juce::String& value)
{
    auto* file = getSettingsFile();
    if (file == nullptr)
        return false;

    file->setValue (key, value);
    if (! file->getFile().getParentDirectory().createDirectory())
        return false;

    const bool written = writeFileAtomically (file->getFile(), [file] (juce::OutputStream& out) {
        return writeCompressedProperties (out, file->getAllProperties());
    });

    // Written here only: the properties file's own save does not check its writes, and
    // must never replace a good file with a damaged one. A failed write is retried by
    // the next store.
    file->setNeedsToBeSaved (false);
    return written;
}

void Settings::setFolderForTesting (const juce::File& folder)
{
    testFolder() = folder;
}

void Settings::setFileForThisRun (const juce::File& file)
{
    fileForThisRun() = file;
}
} // namespace NsT4a
