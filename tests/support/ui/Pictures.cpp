/*
 * Saves rendered images two levels above the running executable: build/bin/tests writes to
 * build/<folder>.
 */
#include "Pictures.h"

namespace t4atest
{
juce::Image writePicture (const juce::Image& image, const juce::String& folderName, const juce::String& name)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory().getParentDirectory().getChildFile (folderName);
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    // A FileOutputStream on an existing file appends, which would leave the old picture in front.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return image;
}
} // namespace t4atest
