#pragma once
// The view registry: categories of views, each entry a factory for a view.

#include "model/UnitModels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace JUCEDemos
{
struct FileAndCallback
{
    juce::File demoFile;
    std::function<std::unique_ptr<juce::Component>()> callback;
    bool isHeavyweight = false;
};

struct DemoCategory
{
    juce::String name;
    std::vector<FileAndCallback> demos;
};

/** The whole registry, in registration order; created on first use, never shrinks. */
std::vector<DemoCategory>& getCategories();

/** The category with exactly this name; an empty one is appended when none exists. */
DemoCategory& getCategory (const juce::String& name);

/** Appends an entry for the file path (inside the resources folder) to the category. */
void registerDemo (std::function<std::unique_ptr<juce::Component>()> constructorCallback,
                   const juce::String& filePath, const juce::String& category, bool isHeavyweight);
} // namespace JUCEDemos

/** Fills the registry; called once at start. */
void registerAllDemos();
/** Registers this system's one view: the controller editor. */
void registerDemos_Rivos();

/** The view opened at start (the controller editor for the master unit). */
std::unique_ptr<juce::Component> createDefaultDemo();

/** Product id of the unit the editor opens on. */
inline constexpr int defaultEditorPid = MyConf::pids[0];
