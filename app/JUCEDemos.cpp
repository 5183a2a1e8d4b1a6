/*
 * Keeps a process-wide list of view factories grouped by category, and builds the controller
 * editor both for that list and for the start view. The start view calls the factory directly, so
 * it does not depend on registration having run.
 */
#include "JUCEDemos.h"

#include "editor/MainComp.h"

namespace JUCEDemos
{
std::vector<DemoCategory>& getCategories()
{
    static std::vector<DemoCategory> categories;
    return categories;
}

DemoCategory& getCategory (const juce::String& name)
{
    auto& categories = getCategories();
    for (auto& category : categories)
        if (category.name == name)
            return category;

    categories.push_back ({ name, {} });
    // The reference points into the vector, so a later call that appends a category can invalidate
    // it; use it at once, as registerDemo does.
    return categories.back();
}

void registerDemo (std::function<std::unique_ptr<juce::Component>()> constructorCallback,
                   const juce::String& filePath, const juce::String& category, bool isHeavyweight)
{
    // Two levels up from the executable: /app/bin/editor gives /app/Resources.
    const auto resourcesFolder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                     .getParentDirectory().getParentDirectory().getChildFile ("Resources");
    if (resourcesFolder == juce::File())
        return;

    getCategory (category).demos.push_back ({ resourcesFolder.getChildFile (filePath),
                                              std::move (constructorCallback), isHeavyweight });
}
} // namespace JUCEDemos

static std::unique_ptr<juce::Component> createControllerEditor()
{
    return std::make_unique<NsT4a::MainComp> (defaultEditorPid);
}

void registerDemos_Rivos()
{
    JUCEDemos::registerDemo (createControllerEditor, "Controllers/T4A", "Controllers", false);
}

void registerAllDemos()
{
    registerDemos_Rivos();
}

std::unique_ptr<juce::Component> createDefaultDemo()
{
    return createControllerEditor();
}
