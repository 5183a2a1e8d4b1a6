/*
 * Finds the assets folder from where the program lies, opens streams on files in it and decodes
 * images through JUCE's image cache. The functions ending in "For" work on given paths, and those
 * without arguments pass them the running program's own.
 */
#include "editor/Assets.h"

juce::File examplesDirectoryFor (const juce::File& appFile)
{
    const auto beside = appFile.getParentDirectory().getChildFile ("resources");
    if (beside.isDirectory())
        return beside;

    auto dir = appFile;
    // Climbs until a folder is called "resources": /a/resources/bin/app gives /a/resources after
    // two steps. The limit of 15 ends the search when there is none, and the folder reached by
    // then is returned.
    for (int climbs = 0; climbs < 15 && dir.getFileName() != "resources"; ++climbs)
        dir = dir.getParentDirectory();
    return dir;
}

juce::File assetsDirectoryFor (const juce::File& executable, const juce::File& applicationFile)
{
    // Goes up two levels, as in a macOS bundle: Contents/MacOS/app leads to
    // Contents/Resources/Assets.
    const auto assets = executable.getParentDirectory().getParentDirectory()
                            .getChildFile ("Resources").getChildFile ("Assets");
    if (assets.isDirectory())
        return assets;
    return examplesDirectoryFor (applicationFile).getChildFile ("Assets");
}

juce::File getExamplesDirectory()
{
    return examplesDirectoryFor (juce::File::getSpecialLocation (juce::File::currentApplicationFile));
}

juce::File getAssetsDirectory()
{
    return assetsDirectoryFor (juce::File::getSpecialLocation (juce::File::currentExecutableFile),
                               juce::File::getSpecialLocation (juce::File::currentApplicationFile));
}

std::unique_ptr<juce::InputStream> createAssetInputStream (const juce::String& assetName)
{
    auto stream = getAssetsDirectory().getChildFile (assetName).createInputStream();
    if (stream == nullptr)
        return {};
    return stream;
}

juce::Image getImageFromAssets (const juce::String& assetName)
{
    // The suffix keeps these keys apart from other entries in the cache, which the whole process
    // shares.
    const auto hashCode = (assetName + "@juce_demo_assets").hashCode64();

    auto image = juce::ImageCache::getFromHashCode (hashCode);
    if (image.isValid())
        return image;

    auto stream = createAssetInputStream (assetName);
    if (stream == nullptr)
        return {};

    image = juce::ImageFileFormat::loadFrom (*stream);
    // The cache ignores a null image, so an asset that failed to decode is tried again at the next
    // request.
    juce::ImageCache::addImageToCache (image, hashCode);
    return image;
}
