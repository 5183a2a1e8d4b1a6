/*
 * Shows the upgrade wizard, passes clicks and keys to the UpgradeWizard it owns, and answers that
 * object's requests through the UpgradeWizardUi callbacks. A click on a step button runs the step
 * inside buttonClicked, and the step calls back for boxes, choices, heading and button states.
 * Modal dialogs keep handling events meanwhile, so stepRunning blocks a second step and
 * closeWhenStepEnds carries a close request to the end of the current one. runWizardDialogModal
 * sets the system version switches, then builds content and window on the stack and returns when
 * the modal loop ends.
 */
#include "firmware/ui/FirmwareUpgradeComponent.h"

#include "firmware/Bootloader.h"
#include "firmware/DeviceChoice.h"
#include "firmware/ui/DeviceSelectComponent.h"
#include "firmware/ui/FirmwareSelectComponent.h"
#include "firmware/product/UpgraderSwitches.h"
#include "editor/dialogs/ModalDialogs.h"

namespace vexa
{
namespace
{
namespace T = WizardText;
namespace H = UpgradeHelpers;

constexpr int width = 514, height = 450;
// Neighbouring columns start 96 pixels apart (90 + 6).
constexpr int columnWidth = 90, columnGap = 6, rowHeight = 20;

// A plain box leaves the switch and takes the NoIcon return below; without a default case,
// compilers can warn about a new BoxKind that is not handled.
juce::MessageBoxIconType iconFor (BoxKind kind)
{
    switch (kind)
    {
        case BoxKind::information: return juce::MessageBoxIconType::InfoIcon;
        case BoxKind::warning: return juce::MessageBoxIconType::WarningIcon;
        case BoxKind::plain: break;
    }
    return juce::MessageBoxIconType::NoIcon;
}

void makeBlack (juce::Label& label) { label.setColour (juce::Label::textColourId, juce::Colours::black); }
} // namespace

// Members are built in the order of their declaration: the wizard receives *this before the labels
// and buttons exist, so it must not call back from its constructor. The progress bar keeps a
// reference to the wizard's progress value, so the wizard has to stay declared before it.
FirmwareUpgradeComponent::FirmwareUpgradeComponent (int pid, bool download)
    : projName (T::projName), projVersion (T::projVersion), projYear (T::projYear),
      wizard (pid, download, *this),
      releaseNotesButton (T::releaseNotes), updateNameButton (T::updateNameButton),
      noteLabel ({}, "Note:"), headingLabel ({}, T::heading),
      progressBar (wizard.getProgressValue())
{
    tooltipWindow.setMillisecondsBeforeTipAppears (0);

    headingLabel.setJustificationType (juce::Justification::centred);
    makeBlack (headingLabel);
    addAndMakeVisible (headingLabel);
    progressBar.setPercentageDisplay (true);
    progressBar.setColour (juce::ProgressBar::foregroundColourId, juce::Colours::skyblue);
    addAndMakeVisible (progressBar);

    for (int i = 0; i < H::numSteps; ++i)
    {
        const auto number = "Step " + juce::String (i + 1);
        auto* label = stepLabels.add (new juce::Label ({}, number));
        label->setJustificationType (juce::Justification::centred);
        auto* row = stepRowLabels.add (new juce::Label ({}, number + ":"));
        row->setJustificationType (juce::Justification::topLeft);
        auto* description = stepDescriptions.add (new juce::Label ({}, H::descriptionForStep (i, wizard.isDownloadMode())));
        description->setJustificationType (juce::Justification::topLeft);
        // A minimum scale of 1 keeps JUCE from squeezing long descriptions horizontally to make
        // them fit.
        description->setMinimumHorizontalScale (1.0f);
        for (auto* l : { label, row, description })
        {
            makeBlack (*l);
            addAndMakeVisible (l);
        }

        auto* button = stepButtons.add (new juce::TextButton (H::buttonNameForStep (i, wizard.isDownloadMode())));
        button->addListener (this);
        addAndMakeVisible (button);
    }

    addChildComponent (releaseNotesButton);
    addChildComponent (noteLabel);
    addChildComponent (noteText);
    makeBlack (noteLabel);
    makeBlack (noteText);
    updateNameButton.addListener (this);
    updateNameButton.setTooltip (T::updateNameTooltip);
    addAndMakeVisible (updateNameButton);

    // Without keyboard focus the wizard's key switches in keyPressed would not be reached.
    setWantsKeyboardFocus (true);
    updateButtonEnablement();
    // Setting the size calls resized, which indexes the label and button arrays, so this has to
    // follow the loop that fills them.
    setSize (width, height);
}

FirmwareUpgradeComponent::~FirmwareUpgradeComponent()
{
    for (auto* button : stepButtons)
        button->removeListener (this);
}

// The vexa:: prefix matters here and in writeFirmware: the unqualified name would find the member
// itself and recurse without end.
int FirmwareUpgradeComponent::getNumsOf_Fwug_and_Prod (int pid, int multiplier) { return vexa::getNumsOf_Fwug_and_Prod (pid, multiplier); }

juce::Result FirmwareUpgradeComponent::writeFirmware (const juce::String& path, bool stretched, int retriesLeft)
{
    return vexa::writeFirmware (path, stretched, retriesLeft);
}

void FirmwareUpgradeComponent::resized()
{
    const auto w = getWidth(), h = getHeight();
    headingLabel.setBounds (0, 10, w, 20);
    progressBar.setBounds (40, 36, w - 80, 24);

    // At the width of 514, x0 is 17 and the columns start at 17, 113, 209 and so on.
    const auto x0 = w / 2 - 240;
    for (int i = 0; i < H::numSteps; ++i)
    {
        const auto x = x0 + i * (columnWidth + columnGap);
        stepLabels[i]->setBounds (x, progressBar.getBottom() + 6, columnWidth, rowHeight);
        stepButtons[i]->setBounds (x, stepLabels[i]->getBottom() + 6, columnWidth, rowHeight);
    }

    // With the bar ending at 60, the step labels at 86 and the buttons at 112, the first
    // description row starts at 155; each further row is 56 lower (50 + 6).
    auto y = stepButtons[0]->getBottom() + 18 + 25;
    for (int i = 0; i < H::numSteps; ++i)
    {
        stepRowLabels[i]->setBounds (x0, y, 70, rowHeight);
        // The width is taken from the right edge of the row label, which must therefore be placed
        // first: 514 - 87 - 20 = 407.
        stepDescriptions[i]->setBounds (x0 + 76, y, w - stepRowLabels[i]->getRight() - 20, 50);
        y = stepDescriptions[i]->getBottom() + 6;
    }
    updateNameButton.setBounds ((w - 120) / 2, h - (h - y + 26) / 2 - 20, 120, 20);
}

void FirmwareUpgradeComponent::buttonClicked (juce::Button* button)
{
    if (button == &updateNameButton)
    {
        updateDeviceName();
        return;
    }
    // The cast serves the pointer comparison in indexOf, which gives -1 for a button that is no
    // step. A click that arrives while a step shows a dialog is dropped by the stepRunning test.
    if (const auto step = stepButtons.indexOf (static_cast<juce::TextButton*> (button)); step >= 0 && ! stepRunning)
    {
        stepRunning = true;
        wizard.runStep (step);
        stepRunning = false;
        // A close request made during the step was just noted; it is carried out here, once the
        // step has returned.
        if (closeWhenStepEnds)
            quit();
    }
}

void FirmwareUpgradeComponent::updateDeviceName()
{
#if JUCE_MAC
    // Opens the system's MIDI set-up utility where the unit's stored name can be removed.
    const auto newMac = (juce::SystemStats::getOperatingSystemType() - juce::SystemStats::MacOSX) >= 15;
    // The type number minus MacOSX is 15 for macOS 10.15, the release from which the system's own
    // applications live under /System/Applications.
    juce::File (newMac ? "/System/Applications/Utilities/Audio MIDI Setup.app" : "/Applications/Utilities/Audio MIDI Setup.app").startAsProcess();
#endif
    NsT4a::ModalDialogs::showMessage (juce::MessageBoxIconType::NoIcon, {}, T::updateNameHelp);
}

// Escape first reaches the wizard as key 27 and then counts as a close request. Other codes below
// 128 are passed on in upper case, so "a" and "A" act alike. The base class returns false, so the
// key also travels on to the window.
bool FirmwareUpgradeComponent::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
    if (code == juce::KeyPress::escapeKey)
    {
        wizard.applyKey (27);
        userTriedToCloseWindow();
    }
    else if (code == juce::KeyPress::F1Key)
        showAboutDlg();
    else if (code < 128)
        wizard.applyKey (juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) code));
    return juce::Component::keyPressed (key);
}

void FirmwareUpgradeComponent::showAboutDlg()
{
    NsT4a::ModalDialogs::showMessage (juce::MessageBoxIconType::InfoIcon, projName,
                                      projName + " V" + projVersion + "\n(c) " + projYear + " Vexa Labs\n"
                                          + "Build " + juce::String (__DATE__));
}

void FirmwareUpgradeComponent::userTriedToCloseWindow()
{
    // The wizard ends at once between steps; a running step is cancelled and the wizard
    // ends when it returns; a firmware write is never interrupted, and the user is told.
    if (wizard.isWriting())
    {
        closeWhenStepEnds = true;
        wizard.setHeading (T::writingDoNotDisturb);
        return;
    }
    if (stepRunning)
    {
        closeWhenStepEnds = true;
        wizard.requestEnd();
        return;
    }
    quit();
}

// Does nothing when the component is not inside a DialogWindow. The modal result is 0, the same
// value runWizardDialogModal returns for a cancelled hub warning.
void FirmwareUpgradeComponent::quit()
{
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState (0);
}

//==============================================================================
void FirmwareUpgradeComponent::showBox (BoxKind kind, const juce::String& title, const juce::String& text)
{
    NsT4a::ModalDialogs::showMessage (iconFor (kind), title, text);
}

bool FirmwareUpgradeComponent::askYesNo (const juce::String& title, const juce::String& text)
{
    juce::AlertWindow box (title, text, juce::MessageBoxIconType::InfoIcon, this);
    box.addButton ("Yes", 1, juce::KeyPress (juce::KeyPress::returnKey));
    box.addButton ("No", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    return NsT4a::ModalDialogs::runModal (box) == 1;
}

// In auto mode the content may have accepted its preselected port while it was built, and then no
// window opens. The port text is returned after Cancel too, so the first field has to be checked
// before it is used.
DeviceChoice FirmwareUpgradeComponent::chooseDevice (int pid, const juce::String& preselect)
{
    DeviceSelectComponent content (pid, preselect);
    const auto result = content.getResult() == 1 ? 1 : NsT4a::ModalDialogs::runInDialogWindow (T::deviceDialogTitle, content, this);
    return { result == 1, content.getLastSelectedDevice() };
}

// Returns the position in the given catalogue, or -1 after Cancel; as in chooseDevice, a result of
// 1 from the constructor skips the window.
int FirmwareUpgradeComponent::chooseFirmware (const juce::ValueTree& firmwares, int index)
{
    FirmwareSelectComponent content (firmwares, index);
    const auto result = content.getResult() == 1 ? 1 : NsT4a::ModalDialogs::runInDialogWindow (T::firmwareDialogTitle, content, this);
    return result == 1 ? content.getSelectedIndex() : -1;
}

juce::File FirmwareUpgradeComponent::chooseFirmwareFile (const juce::File& start)
{
    // A browser in a dialog box of the program's own, so that it runs through the one seam.
    juce::WildcardFileFilter filter (T::firmwarePattern, "*", T::fileChooserTitle);
    juce::FileBrowserComponent browser (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                        start, &filter, nullptr);
    juce::FileChooserDialogBox box (T::fileChooserTitle, {}, browser, false, juce::Colours::lightgrey);
    box.centreAroundComponent (this, 600, 500);
    box.setVisible (true);
    // Cancel gives an empty File, and so does a selection that is not an existing file, so the
    // caller has one case to test.
    const auto chosen = NsT4a::ModalDialogs::runModal (box) != 0 ? browser.getSelectedFile (0) : juce::File();
    return chosen.existsAsFile() ? chosen : juce::File();
}

// Without a surrounding window the name is simply not shown, as while the component is still being
// built.
void FirmwareUpgradeComponent::windowNameChanged (const juce::String& name)
{
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->setName (name);
    else if (auto* window = findParentComponentOfClass<juce::DocumentWindow>())
        window->setName (name);
}

void FirmwareUpgradeComponent::headingChanged (const juce::String& text) { headingLabel.setText (text, juce::dontSendNotification); }

void FirmwareUpgradeComponent::stepsChanged()
{
    for (int i = 0; i < H::numSteps; ++i)
        stepButtons[i]->setEnabled (wizard.isStepEnabled (i));
    progressBar.repaint();
}

// The screen saver setting holds for the whole process, so each call needs its writeEnded. The
// window is raised just when it is on the desktop, which a component without a window is not.
void FirmwareUpgradeComponent::writeStarting()
{
    if (auto* top = getTopLevelComponent(); top != nullptr && top->isOnDesktop())
        top->toFront (true);
    juce::Desktop::setScreenSaverEnabled (false);
}

void FirmwareUpgradeComponent::writeEnded() { juce::Desktop::setScreenSaverEnabled (true); }

//==============================================================================
bool FirmwareUpgrade::displayWarningAboutHUBs()
{
    juce::AlertWindow box (T::hubWarningTitle, T::hubWarning, juce::MessageBoxIconType::InfoIcon);
    box.addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));
    box.addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    return NsT4a::ModalDialogs::runModal (box) == 1;
}

int FirmwareUpgrade::runWizardDialogModal (int pid, juce::Component* parent, bool showHubWarning, bool download, bool)
{
    // The MacOSX bit is 0x100, so macOS 10.15 (0x10F) gives 15; other systems give 0. This is set
    // before the wizard is built so that it can already read it.
    _mac_major = (juce::SystemStats::getOperatingSystemType() & juce::SystemStats::MacOSX) != 0
                     ? juce::SystemStats::getOperatingSystemType() - juce::SystemStats::MacOSX
                     : 0;
    _win_major = 0;
    if (showHubWarning && ! displayWarningAboutHUBs())
        return 0;

    // A window of its own: escape is the wizard's cancel key, and a close request
    // goes to the wizard, which refuses it while a step runs or in auto mode.
    struct WizardWindow : juce::DialogWindow
    {
        // The false stops escape from triggering the close button, and the true puts the window on
        // the desktop at once.
        WizardWindow() : juce::DialogWindow (T::windowName, juce::Colours::lightgrey, false, true) {}
        void closeButtonPressed() override
        {
            if (auto* wizardContent = dynamic_cast<FirmwareUpgradeComponent*> (getContentComponent()))
                wizardContent->userTriedToCloseWindow();
        }
        bool escapeKeyPressed() override { return false; }
    };

    // Declared before the window, so the window is destroyed first and never refers to content
    // that is gone; it does not own it.
    FirmwareUpgradeComponent content (pid, download);
    WizardWindow window;
    window.setUsingNativeTitleBar (true);
    window.setResizable (false, false);
    // The true sizes the window to its content, which is why centring comes afterwards.
    window.setContentNonOwned (&content, true);
    window.centreAroundComponent (parent, window.getWidth(), window.getHeight());
    window.setVisible (true);
    return NsT4a::ModalDialogs::runModal (window);
}
} // namespace vexa
