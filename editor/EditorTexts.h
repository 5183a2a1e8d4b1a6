#pragma once
// The fixed texts the editor's views show.

namespace NsT4a
{
inline constexpr const char* JstrMode = "DAW";
inline constexpr const char* JstrCurrKeyMap = "Hotkey:";
inline constexpr const char* StrHotkeyTab = "HOTKEY";
inline constexpr const char* StrMidiTab = "MIDI";

// The MIDI page's captions in a Mackie mode and in the HUI mode (Pro Tools).
inline constexpr const char* StrTypeBox = "Message Type";
inline constexpr const char* StrChanBox = "Channel";
inline constexpr const char* StrValueBox = "Message Value";
inline constexpr const char* StrHuiFuncBox = "Function";
inline constexpr const char* StrHuiValue1Box = "Value 1";
inline constexpr const char* StrHuiValue2Box = "Value 2";
inline constexpr const char* StrRotaPatBox = "Rotation Pattern";

// The toolbar's texts.
inline constexpr const char* StrFwugBtn = "FIRMWARE UPGRADE";
inline constexpr const char* StrSaveAsDefa = "SAVE AS DEFAULT";
inline constexpr const char* StrLockBtn = "LOCK";
inline constexpr const char* StrUnlockBtn = "UNLOCK";
inline constexpr const char* StrConnBtn = "CONNECT";
inline constexpr const char* StrSendBtn = "SEND DATA";
inline constexpr const char* StrSaveBtn = "SAVE FILE";
inline constexpr const char* StrLoadBtn = "LOAD FILE";

// The title of what restoring the settings tells the user at start-up.
inline constexpr const char* StrStartupNoticeTitle = "Stored mapping";

// Mapping files: the file choosers' titles (the pattern: link/MappingFile.h).
inline constexpr const char* StrSaveMapping = "Save Mapping";
inline constexpr const char* StrLoadMapping = "Load Mapping";

// When the settings file cannot be written as the editor closes.
inline constexpr const char* StrSettingsNotSavedTitle = "Settings not saved";
inline constexpr const char* StrSettingsNotSaved =
    "The settings file could not be written (the folder may be read-only or the disk full), "
    "so the current mapping would be lost.\nSave it as a mapping file before the editor closes?";
inline constexpr const char* StrSaveMappingFirst = "Save mapping file...";
inline constexpr const char* StrCloseWithoutSaving = "Close without saving";

/** Shown in the function page's empty search field. */
inline constexpr const char* StrFindFunction = "Find a function";
// Why the function page's grid is empty.
inline constexpr const char* StrGridNoDaw = "No DAW is chosen for this slot. Choose one above to list its functions.";
inline constexpr const char* StrGridNoFunctionOfKind = "This DAW has no function for this kind of control.";
inline constexpr const char* StrGridNoMatch = "No function matches the search.";


// The unit status line's texts: link/UnitStatus.h.

// Undo and redo: the menu items are the prefix followed by the action's name.
inline constexpr const char* StrUndoPrefix = "Undo ";
inline constexpr const char* StrRedoPrefix = "Redo ";
inline constexpr const char* StrNothingToUndo = "Nothing to undo";
inline constexpr const char* StrNothingToRedo = "Nothing to redo";
// The actions' names (%CTL% a control, %FUNC% a function, %DAW% a DAW, %SLOT% a slot number).
inline constexpr const char* StrActAssign = "assign %FUNC% to %CTL%";
inline constexpr const char* StrActHotkey = "set the hotkey of %CTL%";
inline constexpr const char* StrActMidi = "set the MIDI message of %CTL%";
inline constexpr const char* StrActHui = "set the HUI function of %CTL%";
inline constexpr const char* StrActName = "name %CTL%";
inline constexpr const char* StrActClear = "clear %CTL%";
inline constexpr const char* StrActLock = "lock the column of %CTL%";
inline constexpr const char* StrActUnlock = "unlock the column of %CTL%";
inline constexpr const char* StrActSwap = "swap %CTL% and %CTL2%";
inline constexpr const char* StrActDaw = "choose %DAW% for slot %SLOT%";
inline constexpr const char* StrActRemoveDaw = "remove the DAW of slot %SLOT%";
inline constexpr const char* StrActSlotSend = "switch sending to slot %SLOT%";
inline constexpr const char* StrActReset = "reset to defaults";
inline constexpr const char* StrActLoad = "load %FILE%";

// The right-click items that name what they act on (%CTL% a control, %SLOT% a slot
// number, %UNIT% a unit; the form without a name while nothing is selected or copied).
inline constexpr const char* StrClearCurrentButton = "Clear current button";
inline constexpr const char* StrClearControl = "Clear %CTL%";
// Copy and paste: the right-click items and the actions' names (why a paste is refused: link/MappingPaste.h).
inline constexpr const char* StrCopyControl = "Copy %CTL%";
inline constexpr const char* StrCopyNoControl = "Copy this control";
inline constexpr const char* StrPasteControl = "Paste %CTL% onto %CTL2%";
inline constexpr const char* StrPasteNoControl = "Paste onto this control";
inline constexpr const char* StrCopySlot = "Copy slot %SLOT%";
inline constexpr const char* StrPasteSlot = "Paste slot %SLOT% onto slot %SLOT2% (with its DAW and send flags)";
inline constexpr const char* StrPasteNoSlot = "Paste onto this slot";
inline constexpr const char* StrCopyUnit = "Copy %UNIT%";
inline constexpr const char* StrPasteUnit = "Paste %UNIT% onto %UNIT2% (every slot, with its DAW and send flags)";
inline constexpr const char* StrPasteNoUnit = "Paste onto this unit";
inline constexpr const char* StrPasteTitle = "Paste";
inline constexpr const char* StrActPasteControl = "paste %CTL% onto %CTL2%";
inline constexpr const char* StrActPasteSlot = "paste slot %SLOT% onto slot %SLOT2%";
inline constexpr const char* StrActPasteUnit = "paste %UNIT% onto %UNIT2%";

// Following the DAW in front: the right-click check item, and its text where the system
// cannot tell the window in front.
inline constexpr const char* StrFollowDaw = "Follow the DAW in front";
inline constexpr const char* StrFollowDawUnavailable = "Follow the DAW in front (not available on this system)";

// DAW files: the right-click items (UTF-8, each ends in an ellipsis), the file choosers'
// titles, the question before an import into another DAW and what the editor says after
// (the pattern and the refusals: link/DawPresetFile.h; %DAW% a DAW, %FILE% a file name,
// %SLOT% a slot number, %UNIT% a unit).
inline constexpr const char* StrExportDaw = "Export this DAW\xE2\x80\xA6";
inline constexpr const char* StrImportDaw = "Import DAW\xE2\x80\xA6";
inline constexpr const char* StrExportDawTitle = "Export DAW";
inline constexpr const char* StrImportDawTitle = "Import DAW";
inline constexpr const char* StrImportIntoOtherDaw =
    "Import it into %DAW%? Function names follow %DAW%'s list; names you typed stay.";
inline constexpr const char* StrImportIntoButton = "Import into %DAW%";
inline constexpr const char* StrCancelButton = "Cancel";
inline constexpr const char* StrDawExported = "The %DAW% mapping of the %UNIT% is in %FILE%";
inline constexpr const char* StrDawImported = "%DAW% mapping from %FILE% imported into slot %SLOT% of the %UNIT%";
inline constexpr const char* StrActImportDaw = "import %DAW% from %FILE%";
// The printable sheet: the right-click item (UTF-8), its file chooser's title and pattern,
// and what saving it tells the user.
inline constexpr const char* StrPrintSheet = "Print sheet\xe2\x80\xa6";
inline constexpr const char* StrPrintSheetTitle = "Print Sheet";
inline constexpr const char* StrSheetPattern = "*.pdf;*.png";
inline constexpr const char* StrSheetSaved = "Sheet saved: ";

// Reading a SysEx dump back: the right-click item (UTF-8), its chooser's title, the undo
// step's name, the refusal of an extender's dump while the T4-A is edited, and the
// heading of what the dump could not give back.
inline constexpr const char* StrImportSysEx = "Import SysEx dump\xe2\x80\xa6";
inline constexpr const char* StrImportSysExTitle = "Import SysEx Dump";
inline constexpr const char* StrActImportSysEx = "import %FILE%";
inline constexpr const char* StrSysExOfExtender =
    "This dump is of a T4-B. Choose the T4-B it belongs to in the unit chooser, then import it again.";
inline constexpr const char* StrNotInDump = "Not in the dump:";

/** The longest name a user may give a control (two display lines of eight). */
inline constexpr int maxNameLength = 16;
} // namespace NsT4a
