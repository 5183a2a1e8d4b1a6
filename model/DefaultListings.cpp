// The factory mapping of every DAW, in the notation of the product documentation,
// so each line can be held against it. DefaultTables.cpp turns these listings into
// the units' seven-byte records.
//
// Notation: items are separated by "; ". An item is a cid or a cid range (a–b)
// followed by what those controls do, one entry per cid or one entry for all of them:
//   N40–45          Mackie note functions (notes 40..45)
//   H28, H106–113   HUI button functions by index; "H71–72 on class 0" uses class-0 records
//   —              nothing
//   cc16–23        MIDI control change on channel 1, controllers 16..23
//   pitch1–9       MIDI pitch bend on channels 1..9
//   hui-knob0–7    HUI knob functions 0..7; hui-fader0–8 HUI fader functions 0..8
//   hotkey ctrl+shift+S "Save As"   a key stroke (modifiers and key name) and its label
// Several entries may be listed with commas ("93–98 N91, N92, N86, N93, N94, N95").

#include "DefaultListings.h"

namespace NsT4a
{
namespace
{
// Controls other than the LCD buttons, the same in every Mackie mode.
const char* const mackieControls =
    "93–98 N91, N92, N86, N93, N94, N95; 99–106 N0–7; 116–123 cc16–23; 124 cc60; "
    "125–126 N102–103; 127–135 N104–112; 136–144 pitch1–9; 165–188 N8–31; "
    "189–196 N32–39; 197–204 cc16–23; 205–212 N32–39; 213–220 cc16–23; "
    "221–228 N32–39; 229–236 cc16–23; 237–244 N32–39; 245–252 cc16–23";

// Controls other than the LCD buttons in pro-tools.
const char* const proToolsControls =
    "93–98 H3, H4, H6, H1, H2, H5; 99–106 H106–113; 116–123 hui-knob0–7; 124 H36; "
    "125–126 H71–72 on class 0; 127–135 H74–81, H73; 136–144 hui-fader0–8; "
    "165–172 H98–105; 173–180 H90–97; 181–188 H82–89; 189–196 H114–121; "
    "197–204 hui-knob0–7; 205–212 H114–121; 213–220 hui-knob0–7; 221–228 H114–121; "
    "229–236 hui-knob0–7; 237–244 H114–121; 245–252 hui-knob0–7";
} // namespace

// mode, class nibble of its MIDI records, controls, exceptions to them, LCD buttons 1..80
const std::array<DawListing, numDawListings> dawListings { {
    { CtlMode::bitwig, 0, mackieControls, nullptr,
    "1–6 N40–45; 7 N52; 8 N53; 9–16 N62–69; 17 N84; 18 N85; 19–22 N87–90; 23 N51; 24 N61; "
    "25–28 N80–83; 29–32 N70–73; 33–39 N54–60; 40 N76; 41–48 —; 49 hotkey 1 \"Pointer\"; "
    "50 hotkey 2 \"Time Select\"; 51 hotkey 3 \"Pen\"; 52 hotkey 4 \"Eraser\"; 53 hotkey 5 \"Knife\"; "
    "54 hotkey ctrl+R \"Rename\"; 55 hotkey ctrl+E \"Split\"; 56 hotkey ctrl+D \"Dupli- cate\"; "
    "57 hotkey ctrl+C \"Copy\"; 58 hotkey ctrl+X \"Cut\"; 59 hotkey ctrl+V \"Paste\"; "
    "60 hotkey delete \"Delete\"; 61 hotkey ctrl+G \"Group\"; 62 hotkey ctrl+shift+G \"Ungroup\"; "
    "63 hotkey ctrl+Z \"Undo\"; 64 hotkey ctrl+Y \"Redo\"; 65 hotkey ctrl+O \"Open\"; "
    "66 hotkey ctrl+W \"Close\"; 67 hotkey ctrl+Q \"Quit\"; 68 hotkey ctrl+N \"New\"; "
    "69 hotkey ctrl+S \"Save\"; 70 hotkey ctrl+shift+S \"Save As\"; 71 hotkey + \"Zoom In\"; "
    "72 hotkey numpad - \"Zoom Out\"; 73 hotkey B \"Insert\"; 74 hotkey ctrl+F \"Auto Fade\"; "
    "75 hotkey ctrl+A \"Select All\"; 76 hotkey escape \"Unselect All\"; 77 hotkey ctrl+T \"Add Inst.\"; "
    "78 hotkey ctrl+shift+T \"Add Audio\"; 79 hotkey ctrl+alt+T \"Add Effect\"; "
    "80 hotkey ctrl+alt+G \"Add Group\"" },
    { CtlMode::cubase, 1, mackieControls, nullptr,
    "1–4 N42–45; 5 N80; 6 N81; 7 N40; 8 N41; 9 N76; 10 N79; 11 N52; 12 N53; 13 N78; 14 N51; 15 N84; "
    "16 N85; 17–32 N54–69; 33–35 N88–90; 36 N77; 37 N72; 38 N82; 39 N70; 40 N71; 41 N83; 42 N73; "
    "43 N87; 44–48 —; 49 hotkey ctrl+O \"Open\"; 50 hotkey ctrl+W \"Close\"; 51 hotkey ctrl+Q \"Quit\"; "
    "52 hotkey ctrl+N \"New Project\"; 53 hotkey ctrl+S \"Save\"; 54 hotkey ctrl+shift+S \"Save As\"; "
    "55 hotkey Q \"Quantize\"; 56 hotkey J \"Snap On/Off\"; 57 hotkey ctrl+X \"Cut\"; "
    "58 hotkey ctrl+C \"Copy\"; 59 hotkey ctrl+V \"Paste\"; 60 hotkey delete \"Delete\"; "
    "61 hotkey alt+V \"Paste At Origin\"; 62 hotkey alt+X \"Split\"; 63 hotkey ctrl+D \"Dupli- cate\"; "
    "64 hotkey ctrl+K \"Repeat\"; 65 hotkey ctrl+P \"Pool\"; 66 hotkey ctrl+M \"Markers\"; "
    "67 hotkey ctrl+T \"Tempo Track\"; 68 hotkey ctrl+B \"Browser\"; 69 hotkey X \"Cross- fade\"; "
    "70 hotkey A \"Adjust Fades\"; 71 hotkey C \"Click\"; 72 hotkey T \"Add Track\"; "
    "73 hotkey F2 \"Trans- port\"; 74 hotkey F3 \"Mix\"; 75 hotkey F6 \"Auto\"; 76 hotkey F \"Auto Scroll\"; "
    "77 hotkey ctrl+G \"Group\"; 78 hotkey ctrl+U \"Ungroup\"; 79 hotkey ctrl+shift+L \"Lock\"; "
    "80 hotkey ctrl+shift+U \"Unlock\"" },
    { CtlMode::proTools, 2, proToolsControls, nullptr,
    "1 H28; 2 H31; 3 H29; 4 H30; 5–9 H23–27; 10 H32; 11 H0 \"Insert*\"; 12 H46; 13 H18; 14 H68; "
    "15 H70; 16 H69; 17 H48; 18 H49; 19 H45; 20 H44; 21 H42; 22 H43; 23 H47; 24 H50; 25 H15; 26 H14; "
    "27 H16; 28 H66; 29 H63; 30 H65; 31 H62; 32 H64; 33 H34; 34 H17; 35 H61; 36 H33; 37 H13; 38 H10; "
    "39 H67; 40 H51; 41 H8; 42 H9; 43 H11; 44 H12; 45 H53; 46 H54; 47 H52; 48 —; "
    "49 hotkey F1 \"Shuffle\"; 50 hotkey F2 \"Slip\"; 51 hotkey F3 \"Spot\"; 52 hotkey F4 \"Grid\"; "
    "53 hotkey F5 \"Zoomer\"; 54 hotkey F6 \"Trimmer\"; 55 hotkey F7 \"Selector\"; 56 hotkey F8 \"Grabber\"; "
    "57 hotkey F9 \"Scrubber\"; 58 hotkey F10 \"Pencil\"; 59 hotkey ctrl+7 \"Smart\"; "
    "60 hotkey ctrl+S \"Save\"; 61 hotkey ctrl+O \"Open\"; 62 hotkey ctrl+shift+O \"Open Recent\"; "
    "63 hotkey ctrl+shift+W \"Close\"; 64 hotkey ctrl+N \"New\"; 65 hotkey ctrl+Z \"Undo\"; "
    "66 hotkey ctrl+shift+Z \"Redo\"; 67 hotkey D \"Fade\"; 68 hotkey E \"Zoom Toggle\"; "
    "69 hotkey F \"Cross- fade\"; 70 hotkey G \"Fade Out\"; 71 hotkey cmd+= \"MIDI Editor\"; "
    "72 hotkey cmd+alt+= \"Score Editor\"; 73–80 —" },
    { CtlMode::logic, 2, mackieControls, nullptr,
    "1–6 N40–45; 7 N52; 8 N53; 9–12 N87–90; 13 N80; 14 N81; 15 N84; 16 N85; 17–24 N62–69; 25 N51; "
    "26 N79; 27 N82; 28 N83; 29–32 N70–73; 33–40 N54–61; 41–48 —; 49 hotkey cmd+shift+N \"New\"; "
    "50 hotkey cmd+N \"New FromTemplate\"; 51 hotkey cmd+O \"Open\"; 52 hotkey cmd+W \"Close\"; "
    "53 hotkey cmd+S \"Save\"; 54 hotkey cmd+shift+S \"Save As\"; 55 hotkey cmd+Z \"Undo\"; "
    "56 hotkey cmd+shift+Z \"Redo\"; 57 hotkey cmd+X \"Cut\"; 58 hotkey cmd+C \"Copy\"; "
    "59 hotkey cmd+V \"Paste\"; 60 hotkey delete \"Delete\"; 61 hotkey cmd+A \"Select All\"; "
    "62 hotkey shift+D \"Deselect All\"; 63 hotkey shift+return \"Rename Track\"; "
    "64 hotkey A \"Auto- mation\"; 65 hotkey cmd+numpad 1 \"Main Window\"; "
    "66 hotkey cmd+numpad 2 \"Open Mixer\"; 67 hotkey cmd+numpad 3 \"Smart Control\"; "
    "68 hotkey cmd+numpad 4 \"Piano Roll\"; 69 hotkey cmd+numpad 5 \"Score Editor\"; "
    "70 hotkey cmd+numpad 7 \"Event List\"; 71 hotkey cmd+numpad 8 \"Project Audio\"; "
    "72 hotkey E \"Editor\"; 73 hotkey D \"List Editor\"; 74 hotkey cmd+alt+P \"Note Pads\"; "
    "75 hotkey O \"Loop Browser\"; 76 hotkey F \"Browsers\"; 77 hotkey Y \"Library\"; "
    "78 hotkey I \"Inspec- tor\"; 79 hotkey X \"Hide Mixer\"; 80 hotkey B \"Smart Control\"" },
    { CtlMode::live, 2, mackieControls, nullptr,
    "1–6 N40–45; 7 N52; 8 N53; 9 N84; 10 N85; 11–14 N87–90; 15 N76; 16 N79; 17–32 N54–69; 33 N74; "
    "34 N75; 35 N77; 36 N78; 37–40 N80–83; 41 N70; 42 N71; 43 N51; 44 —; 45 N72; 46 N73; 47–48 —; "
    "49 hotkey ctrl+I \"Insert Silence\"; 50 hotkey ctrl+shift+I \"Insert Scene\"; "
    "51 hotkey ctrl+T \"Insert Audio\"; 52 hotkey ctrl+shift+T \"Insert MIDI\"; "
    "53 hotkey ctrl+alt+T \"Insert Return\"; 54 hotkey ctrl+shift+M \"Insert Clip\"; "
    "55 hotkey ctrl+R \"Rename\"; 56 hotkey ctrl+alt+F \"Create Fade\"; 57 hotkey ctrl+C \"Copy\"; "
    "58 hotkey ctrl+X \"Cut\"; 59 hotkey ctrl+V \"Paste\"; 60 hotkey ctrl+D \"Dupli- cate\"; "
    "61 hotkey delete \"Delete\"; 62 hotkey ctrl+E \"Split\"; 63 hotkey ctrl+J \"Consoli- date\"; "
    "64 hotkey ctrl+A \"Select All\"; 65 hotkey ctrl+N \"New\"; 66 hotkey ctrl+O \"Open\"; "
    "67 hotkey ctrl+W \"Close\"; 68 hotkey ctrl+Q \"Quit\"; 69 hotkey ctrl+S \"Save\"; "
    "70 hotkey ctrl+shift+S \"Save As\"; 71 hotkey + \"Zoom In\"; 72 hotkey numpad - \"Zoom Out\"; "
    "73 hotkey A \"Auto\"; 74 hotkey ctrl+U \"Quantize\"; 75 hotkey Z \"Zoom To\"; "
    "76 hotkey X \"Zoom Back\"; 77 hotkey ctrl+L \"Loop Se-lection\"; "
    "78 hotkey ctrl+shift+L \"Select Loop\"; 79 hotkey ctrl+G \"Group\"; "
    "80 hotkey ctrl+shift+G \"Ungroup\"" },
    { CtlMode::reaper, 2, mackieControls, nullptr,
    "1–6 N40–45; 7 N52; 8 N53; 9–16 N62–69; 17 N84; 18 N85; 19–22 N87–90; 23 N51; 24 N61; "
    "25–28 N80–83; 29–32 N70–73; 33–39 N54–60; 40–48 —; 49 hotkey ctrl+C \"Copy\"; "
    "50 hotkey ctrl+X \"Cut\"; 51 hotkey ctrl+V \"Paste\"; 52 hotkey ctrl+D \"Dupli -cate\"; "
    "53 hotkey ctrl+S \"Split At Cursor\"; 54 hotkey shift+S \"Split At TimeSel\"; "
    "55 hotkey D \"Dynamic Split\"; 56 hotkey delete \"Del\"; 57 hotkey ctrl+A \"Select All\"; "
    "58 hotkey ctrl+T \"Insert Track\"; 59 hotkey M \"Marker\"; 60 hotkey N \"Nudge\"; "
    "61 hotkey ctrl+Z \"Undo\"; 62 hotkey ctrl+shift+Z \"Redo\"; 63 hotkey ctrl+S \"Save\"; "
    "64 hotkey ctrl+alt+S \"Save As\"; 65 hotkey ctrl+O \"Open\"; 66 hotkey ctrl+F4 \"Close\"; "
    "67 hotkey ctrl+Q \"Quit\"; 68 hotkey ctrl+N \"New\"; 69 hotkey alt+return \"ProjectSettings\"; "
    "70 hotkey F2 \"Item\"; 71 hotkey ctrl+shift+M \"Track Manager\"; 72 hotkey F11 \"Full Screen\"; "
    "73 hotkey ctrl+M \"Mixer\"; 74 hotkey ctrl+alt+T \"Tran..\"; 75 hotkey alt+D \"Docker\"; "
    "76 hotkey F \"Toolbar Docker\"; 77 hotkey shift+F \"FX Browser\"; 78 hotkey ctrl+B \"Project Media\"; "
    "79 hotkey ctrl+E \"Screen Sets\"; 80 hotkey alt+B \"Virtual MIDI\"" },
    { CtlMode::reason, 2, mackieControls, nullptr,
    "1–6 N40–45; 7 N52; 8 N53; 9–12 N87–90; 13 N80; 14 N81; 15 N84; 16 N85; 17–24 N62–69; 25 N51; "
    "26 N79; 27 N82; 28 N83; 29–32 N70–73; 33–40 N54–61; 41 N76; 42 N77; 43–48 —; "
    "49 hotkey ctrl+C \"Copy\"; 50 hotkey ctrl+X \"Cut\"; 51 hotkey ctrl+V \"Paste\"; "
    "52 hotkey ctrl+shift+M \"Create Mix Chan\"; 53 hotkey ctrl+A \"Select All\"; "
    "54 hotkey ctrl+D \"Dupli- cate\"; 55 hotkey F5 \"ViewMain Mixer\"; 56 hotkey F7 \"View Se- quencer\"; "
    "57 hotkey ctrl+E \"Enter EditMode\"; 58 hotkey F3 \"Hide Browser\"; "
    "59 hotkey ctrl+I \"Create Inst.\"; 60 hotkey F6 \"View Racks\"; 61 hotkey ctrl+Z \"Undo\"; "
    "62 hotkey ctrl+Y \"Redu\"; 63 hotkey ctrl+S \"Save\"; 64 hotkey ctrl+shift+S \"Save as\"; "
    "65 hotkey B \"SwitchToBlock Vw\"; 66 hotkey ctrl+W \"Close\"; 67 hotkey shift+1 \"Send AllNotesOff\"; "
    "68 hotkey tab \"Toggle Rack F/R\"; 69 hotkey ctrl+N \"New\"; 70 hotkey F \"Follow Song\"; "
    "71 hotkey K \"Reduce CabClutt\"; 72 hotkey ctrl+T \"Create AudTrack\"; "
    "73 hotkey F8 \"Show Tool Wnd\"; 74 hotkey F4 \"Show PianoKey\"; 75 hotkey F2 \"Show EQ Wnd\"; "
    "76 hotkey ctrl+shift+G \"Auto Group\"; 77 hotkey ctrl+F3 \"Show RecMeter\"; "
    "78 hotkey ctrl+F5 \"Detach MainMixr\"; 79 hotkey ctrl+F6 \"Detach Rack Wnd\"; "
    "80 hotkey ctrl+F7 \"View All\"" },
    { CtlMode::studioOne, 2, mackieControls, nullptr,
    "1–5 N40–44; 6 N53; 7 N87; 8 N89; 9–16 N54–61; 17–22 N64–69; 23 N51; 24 N84; 25–27 N80–82; "
    "28 N90; 29 N70; 30 N71; 31 N83; 32 hotkey A \"Auto- mation\"; 33 hotkey 1 \"Arrow Tool\"; "
    "34 hotkey 2 \"Range Tool\"; 35 hotkey 3 \"Split Tool\"; 36 hotkey 4 \"Erase Tool\"; "
    "37 hotkey 5 \"Paint Tool\"; 38 hotkey 6 \"Mute Tool\"; 39 hotkey 7 \"bend Tool\"; "
    "40 hotkey 8 \"Listen Tool\"; 41 hotkey F2 \"Editor\"; 42 hotkey F3 \"Console\"; "
    "43 hotkey F4 \"Inspect- or\"; 44 hotkey F5 \"Browser\"; 45 hotkey F6 \"Show Inst.\"; "
    "46 hotkey F7 \"Show Effects\"; 47 hotkey F8 \"Show Loops\"; 48 hotkey F9 \"Show Files\"; "
    "49 hotkey ctrl+C \"Copy\"; 50 hotkey ctrl+X \"Cut\"; 51 hotkey ctrl+V \"Paste\"; "
    "52 hotkey D \"Dupli- cate\"; 53 hotkey ctrl+A \"Select All\"; 54 hotkey ctrl+D \"Deselect All\"; "
    "55 hotkey alt+X \"Split\"; 56 hotkey delete \"Delete\"; 57 hotkey alt+cursor left \"Nudge Back\"; "
    "58 hotkey alt+cursor right \"Nudge\"; 59 hotkey ctrl+I \"Insert Sel.\"; "
    "60 hotkey alt+R \"Create Ranges\"; 61 hotkey ctrl+Z \"Undo\"; 62 hotkey ctrl+Y \"Redo\"; "
    "63 hotkey ctrl+S \"Save\"; 64 hotkey ctrl+alt+shift+S \"Save New Version\"; "
    "65 hotkey ctrl+O \"Open\"; 66 hotkey ctrl+W \"Close\"; 67 hotkey ctrl+Q \"Quit\"; "
    "68 hotkey insert \"Insert Marker\"; 69 hotkey ctrl+N \"New Song\"; "
    "70 hotkey ctrl+shift+N \"New Project\"; 71 hotkey . \"RTZ\"; 72 hotkey ctrl+T \"Goto Time\"; "
    "73 hotkey T \"Add Tracks\"; 74 hotkey shift+T \"Remove Track\"; 75 hotkey ctrl+G \"Group\"; "
    "76 hotkey ctrl+shift+G \"Ungroup\"; 77 hotkey ctrl+B \"Bounce\"; 78 hotkey G \"Merge Events\"; "
    "79 hotkey X \"Cross Fades\"; 80 hotkey shift+X \"Auto Faders\"" },
    { CtlMode::flStudio, 2, mackieControls, nullptr,
    "1–6 N40–45; 7 N52; 8 N53; 9 N74; 10–12 N88–90; 13 N80; 14 N81; 15 N84; 16 N85; 17–24 N62–69; "
    "25 N51; 26 N79; 27 N82; 28 N83; 29–32 N70–73; 33–40 N54–61; 41–44 N75–78; 45–48 —; "
    "49 hotkey ctrl+C \"Copy\"; 50 hotkey ctrl+X \"Cut\"; 51 hotkey ctrl+V \"Paste\"; "
    "52 hotkey ctrl+shift+insert \"Insert One\"; 53 hotkey shift+F4 \"Find 1st Empty\"; "
    "54 hotkey F4 \"FindNext Empty\"; 55 hotkey ctrl+F4 \"NexEmpty(no nam)\"; "
    "56 hotkey ctrl+shift+C \"Clone\"; 57 hotkey ctrl+shift+delete \"Delete\"; "
    "58 hotkey ctrl+shift+cursor up \"Move Up\"; 59 hotkey ctrl+shift+cursor down \"Move Down\"; "
    "60 hotkey ctrl+F8 \"Project Picker\"; 61 hotkey ctrl+Z \"Undo\"; 62 hotkey F9 \"Mixer\"; "
    "63 hotkey ctrl+S \"Save\"; 64 hotkey ctrl+shift+S \"Save as\"; 65 hotkey ctrl+O \"Open\"; "
    "66 hotkey alt+1 \"Recent Project\"; 67 hotkey F10 \"MIDI Settings\"; "
    "68 hotkey F12 \"Close All Wnds\"; 69 hotkey ctrl+N \"Save New Version\"; "
    "70 hotkey ctrl+F \"Browser find...\"; 71 hotkey F11 \"Project Info\"; 72 hotkey alt+F8 \"Browser\"; "
    "73 hotkey F8 \"Plugin Picker\"; 74 hotkey ctrl+F5 \"Tempo Tapper\"; 75 hotkey F6 \"Channel Rack\"; "
    "76 hotkey F2 \"Rename & Color\"; 77 hotkey ctrl+B \"Blend  RecNotes\"; 78 hotkey F5 \"Playlist\"; "
    "79 hotkey F7 \"Piano Roll\"; 80 hotkey ctrl+T \"Typing To Piano\"" },
    { CtlMode::cakewalk, 2, mackieControls, "95 N85",
    "1–6 N40–45; 7 N52; 8 N53; 9–12 N75–78; 13 N80; 14 N81; 15 N84; 16 N87; 17–24 N62–69; 25 N51; "
    "26 N79; 27 N82; 28 N83; 29–32 N70–73; 33–40 N54–61; 41–43 N88–90; 44–48 —; "
    "49 hotkey C \"Control Bar\"; 50 hotkey B \"Browser\"; 51 hotkey I \"Inspector\"; "
    "52 hotkey alt+shift+4 \"Markers\"; 53 hotkey alt+1 \"Track View\"; 54 hotkey alt+2 \"Console View\"; "
    "55 hotkey alt+3 \"Piano RollView\"; 56 hotkey alt+4 \"Step Se- quencer\"; "
    "57 hotkey alt+5 \"Matrix View\"; 58 hotkey alt+6 \"Staff View\"; "
    "59 hotkey alt+7 \"LoopConstruction\"; 60 hotkey alt+8 \"Event List\"; 61 hotkey ctrl+Z \"Undo\"; "
    "62 hotkey ctrl+Y \"Redo\"; 63 hotkey ctrl+S \"Save\"; 64 hotkey alt+9 \"Synth RackView\"; "
    "65 hotkey ctrl+O \"Open\"; 66 hotkey M \"Insert Marker\"; 67 hotkey P \"Prefer- ences\"; "
    "68 hotkey Y \"Help Module\"; 69 hotkey Q \"Quantize\"; 70 hotkey shift+M \"Measure/BeatsNow\"; "
    "71 hotkey ctrl+F1 \"Run CAL...\"; 72 hotkey ctrl+P \"Print...\"; 73 hotkey alt+shift+1 \"Lyrics\"; "
    "74 hotkey alt+shift+2 \"Video\"; 75 hotkey alt+shift+3 \"Big Time\"; "
    "76 hotkey alt+shift+9 \"Surround Panner\"; 77 hotkey alt+shift+5 \"Tempo\"; "
    "78 hotkey alt+shift+6 \"Meter/ Key\"; 79 hotkey alt+shift+7 \"Sysx\"; "
    "80 hotkey alt+shift+8 \"Navi- gator\"" },
    { CtlMode::digitalPerformer, 2, mackieControls, nullptr,
    "1–4 N40–43; 5 N45; 6–15 N52–61; 16 N84; 17–24 N62–69; 25 N80; 26 N79; 27 N82; 28 N83; "
    "29–32 N70–73; 33 N81; 34 N85; 35–40 N56–61; 41–48 —; 49 hotkey ctrl+C \"Copy\"; "
    "50 hotkey ctrl+X \"Cut\"; 51 hotkey ctrl+V \"Paste\"; 52 hotkey alt+shift+D \"Dupli- cate\"; "
    "53 hotkey ctrl+A \"Select All\"; 54 hotkey ctrl+D \"Deselect All\"; 55 hotkey ctrl+M \"Merge\"; "
    "56 hotkey delete \"Erase\"; 57 hotkey ctrl+U \"Trim\"; 58 hotkey ctrl+L \"Shift...\"; "
    "59 hotkey ctrl+I \"Italic\"; 60 hotkey ctrl+K \"Splice\"; 61 hotkey ctrl+Z \"Undo\"; "
    "62 hotkey ctrl+Y \"Split\"; 63 hotkey ctrl+S \"Save\"; 64 hotkey ctrl+F1 \"Import Aud File\"; "
    "65 hotkey ctrl+O \"Open\"; 66 hotkey ctrl+shift+W \"Close\"; 67 hotkey ctrl+J \"Snip\"; "
    "68 hotkey ctrl+Q \"Quit\"; 69 hotkey ctrl+K \"Markers\"; 70 hotkey ctrl+R \"Repeat\"; "
    "71 hotkey shift+T \"Tracks\"; 72 hotkey ctrl+spacebar \"Audition Sel.\"; "
    "73 hotkey ctrl+9 \"Trans- pose\"; 74 hotkey ctrl+0 \"Quantize\"; "
    "75 hotkey ctrl+G \"Groove Quantize\"; 76 hotkey ctrl+T \"Show Fonts\"; 77 hotkey ctrl+B \"Bold\"; "
    "78 hotkey shift+C \"Chunks\"; 79 hotkey ctrl+B \"Sound- bites\"; 80 hotkey shift+M \"Mixing Broad\"" },
    { CtlMode::samplitude, 2, mackieControls, nullptr,
    "1 N40; 2 N41; 3 N43; 4 N44; 5 N51; 6 N53; 7 N89; 8 N76; 9–24 N54–69; 25 N80; 26 N81; "
    "27–29 N83–85; 30 N70; 31 N71; 32 N73; 33–48 —; 49 hotkey ctrl+C; 50 hotkey ctrl+X; "
    "51 hotkey ctrl+V; 52 hotkey D; 53 hotkey ctrl+A; 54 hotkey ctrl+D; 55 hotkey alt+X; "
    "56 hotkey delete; 57 hotkey alt+cursor left; 58 hotkey alt+cursor right; 59 hotkey ctrl+I; "
    "60 hotkey alt+R; 61 hotkey ctrl+Z; 62 hotkey ctrl+Y; 63 hotkey ctrl+S; 64 hotkey ctrl+alt+S; "
    "65 hotkey ctrl+O; 66 hotkey ctrl+W; 67 hotkey ctrl+Q; 68 hotkey insert; 69 hotkey ctrl+N; "
    "70 hotkey ctrl+shift+N; 71 hotkey .; 72 hotkey ctrl+T; 73 hotkey T; 74 hotkey shift+T; "
    "75 hotkey ctrl+G; 76 hotkey ctrl+shift+G; 77 hotkey ctrl+B; 78 hotkey G; 79 hotkey X; "
    "80 hotkey shift+X" },
    { CtlMode::harrison, 2, mackieControls, nullptr,
    "1–6 N40–45; 7 N52; 8 N53; 9 N72; 10 N76; 11 N73; 12 N88; 13 N80; 14 N81; 15 N84; 16 N85; "
    "17–24 N62–69; 25 N51; 26 N79; 27 N82; 28 N83; 29 N70; 30 N71; 31 N90; 32 —; 33–40 N54–61; "
    "41–48 —; 49 hotkey ctrl+C \"Copy\"; 50 hotkey ctrl+X \"Cut\"; 51 hotkey ctrl+V \"Paste\"; "
    "52 hotkey delete \"Delete\"; 53 hotkey spacebar \"Start/ Stop\"; "
    "54 hotkey shift+spacebar \"Record Start\"; 55 hotkey shift+L \"Editor List\"; "
    "56 hotkey S \"Split/ Seperate\"; 57 hotkey shift+cursor left \"Rewind\"; "
    "58 hotkey shift+cursor right \"Forward\"; 59 hotkey ctrl+shift+S \"Snapshot\"; "
    "60 hotkey alt+K \"Virtual Keyboard\"; 61 hotkey shift+E \"Editor Mixer\"; "
    "62 hotkey shift+S \"Show Summary\"; 63 hotkey ctrl+S \"Save\"; 64 hotkey ctrl+I \"Import\"; "
    "65 hotkey ctrl+O \"Open\"; 66 hotkey ctrl+shift+O \"Recent\"; 67 hotkey ctrl+Q \"Quit\"; "
    "68 hotkey shift+R \"Enable Record\"; 69 hotkey ctrl+N \"New\"; 70 hotkey ctrl+shift+N \"Add Track\"; "
    "71 hotkey 8 \"Punch In/Out\"; 72 hotkey ctrl+7 \"Auto Play\"; 73 hotkey backquote \"Click\"; "
    "74 hotkey ctrl+backquote \"AllNotes Off\"; 75 hotkey shift+M \"Monitor Section\"; "
    "76 hotkey 7 \"Auto Return\"; 77 hotkey ctrl+3 \"Follow Range\"; 78 hotkey ctrl+F \"Follow Playhead\"; "
    "79 hotkey shift+B \"Mix- busses\"; 80 hotkey alt+B \"Meter- bridge\"" },
    { CtlMode::audition, 2, mackieControls, nullptr,
    "1 N42; 2 N44; 3–7 N52–56; 8 N58; 9 N59; 10–12 N88–90; 13 N80; 14 N81; 15 N84; 16 N85; "
    "17–24 N62–69; 25 N60; 26 N79; 27 N82; 28 N83; 29–32 N70–73; 33 N61; 34–38 N74–78; 39–48 —; "
    "49 hotkey ctrl+C; 50 hotkey ctrl+X; 51 hotkey ctrl+V; 52 hotkey D; 53 hotkey ctrl+A; "
    "54 hotkey ctrl+D; 55 hotkey alt+X; 56 hotkey delete; 57 hotkey alt+cursor left; "
    "58 hotkey alt+cursor right; 59 hotkey ctrl+I; 60 hotkey alt+R; 61 hotkey ctrl+Z; "
    "62 hotkey ctrl+Y; 63 hotkey ctrl+S; 64 hotkey ctrl+alt+S; 65 hotkey ctrl+O; 66 hotkey ctrl+W; "
    "67 hotkey ctrl+Q; 68 hotkey insert; 69 hotkey ctrl+N; 70 hotkey ctrl+shift+N; 71 hotkey .; "
    "72 hotkey ctrl+T; 73 hotkey T; 74 hotkey shift+T; 75 hotkey ctrl+G; 76 hotkey ctrl+shift+G; "
    "77 hotkey ctrl+B; 78 hotkey G; 79 hotkey X; 80 hotkey shift+X" },
    { CtlMode::tracktion, 2, mackieControls, nullptr,
    "1–4 N40–43; 5–7 N51–53; 8–14 N70–76; 15 N78; 16 N79; 17–32 N54–69; 33–38 N80–85; 39 N88; "
    "40 N90; 41–48 —; 49 hotkey ctrl+C; 50 hotkey ctrl+X; 51 hotkey ctrl+V; 52 hotkey D; "
    "53 hotkey ctrl+A; 54 hotkey ctrl+D; 55 hotkey alt+X; 56 hotkey delete; "
    "57 hotkey alt+cursor left; 58 hotkey alt+cursor right; 59 hotkey ctrl+I; 60 hotkey alt+R; "
    "61 hotkey ctrl+Z; 62 hotkey ctrl+Y; 63 hotkey ctrl+S; 64 hotkey ctrl+alt+S; 65 hotkey ctrl+O; "
    "66 hotkey ctrl+W; 67 hotkey ctrl+Q; 68 hotkey insert; 69 hotkey ctrl+N; 70 hotkey ctrl+shift+N; "
    "71 hotkey .; 72 hotkey ctrl+T; 73 hotkey T; 74 hotkey shift+T; 75 hotkey ctrl+G; "
    "76 hotkey ctrl+shift+G; 77 hotkey ctrl+B; 78 hotkey G; 79 hotkey X; 80 hotkey shift+X" },
    { CtlMode::ability, 2, mackieControls, nullptr,
    "1 N40; 2 N41; 3–5 N43–45; 6 N42; 7 N52; 8 N53; 9–12 N87–90; 13 N84; 14 N85; 15–20 N62–67; "
    "21–24 N76–79; 25 N51; 26–28 N70–72; 29 hotkey delete \"Erase\"; 30 N73; 31 N68; 32 N69; "
    "33–36 N96–99; 37–44 N54–61; 45 hotkey F9; 46 hotkey F10; 47 hotkey ctrl+F3; 48 hotkey ctrl+F4; "
    "49 N81; 50 N83; 51 N82; 52 N80; 53 hotkey ctrl+S \"Save\"; 54 hotkey ctrl+N \"New Project\"; "
    "55 hotkey end \"Jump To End\"; 56 hotkey home \"Jump To Top\"; 57 hotkey ctrl+J \"Jump To Measure\"; "
    "58 hotkey cursor up \"Cursor Up\"; 59 hotkey cursor down \"Cursor Down\"; "
    "60 hotkey cursor right \"Cursor Right\"; 61 hotkey cursor left \"Cursor Left\"; "
    "62 hotkey return \"Enter\"; 63 hotkey tab \"Tab\"; 64 hotkey escape \"Escape\"; "
    "65 hotkey shift+F3 \"4th Glid\"; 66 hotkey shift+F4 \"8th Glid\"; 67 hotkey shift+F5 \"16th Glid\"; "
    "68 hotkey shift+F6 \"32th Glid\"; 69 hotkey ctrl+shift+F3 \"4th tri Glid\"; "
    "70 hotkey ctrl+shift+F4 \"8th tri Glid\"; 71 hotkey ctrl+shift+F5 \"16th tri Glid\"; 72–80 —" },
    { CtlMode::luna, 2, mackieControls, nullptr,
    "1–6 N40–45; 7 N52; 8 N53; 9–12 N87–90; 13 N80; 14 N81; 15 N84; 16 N85; 17–24 N62–69; 25 N51; "
    "26 N79; 27 N82; 28 N83; 29–32 N70–73; 33–40 N54–61; 41 N75; 42–48 —; 49 hotkey ctrl+O; "
    "50 hotkey ctrl+W; 51 hotkey ctrl+Q; 52 hotkey ctrl+N; 53 hotkey ctrl+S; 54 hotkey ctrl+shift+S; "
    "55 hotkey Q; 56 hotkey J; 57 hotkey ctrl+X; 58 hotkey ctrl+C; 59 hotkey ctrl+V; "
    "60 hotkey delete; 61 hotkey alt+V; 62 hotkey alt+X; 63 hotkey ctrl+D; 64 hotkey ctrl+K; "
    "65 hotkey ctrl+P; 66 hotkey ctrl+M; 67 hotkey ctrl+T; 68 hotkey ctrl+B; 69 hotkey X; "
    "70 hotkey A; 71 hotkey C; 72 hotkey T; 73 hotkey F2; 74 hotkey F3; 75 hotkey F6; 76 hotkey F; "
    "77 hotkey ctrl+G; 78 hotkey ctrl+U; 79 hotkey ctrl+shift+L; 80 hotkey ctrl+shift+U" },
} };

// Records of the device indexes that belong to no control. The Mackie column gives
// byte 0 without the DAW's class nibble; "(... for a, b; ... for c)" lists the DAWs
// whose record differs.
const std::array<FixedRecordListing, numFixedRecords> fixedRecordListings { {
    {  80, "09 90 30 7f 00 00 00",
           "2b b0 0f 0a 2f 40 00" },
    {  81, "09 90 31 7f 00 00 00",
           "2b b0 0f 0a 2f 42 00" },
    {  82, "09 90 2e 7f 00 00 00",
           "2b b0 0f 0a 2f 41 00" },
    {  83, "09 90 2f 7f 00 00 00",
           "2b b0 0f 0a 2f 43 00" },
    {  84, "09 90 32 7f 00 00 00",
           "2b b0 0f 0c 2f 43 00" },
    {  85, "30 00 00 00 00 00 00",
           "30 00 00 00 00 00 00" },
    {  86, "30 00 00 00 00 00 00",
           "2b b0 0f 18 2f 43 00" },
    {  87, "09 90 4a 7f 00 00 00 (30 00 00 00 00 00 00 for live, fl-studio, audition; 09 90 2c 7f 00 00 00 for tracktion)",
           "2b b0 0f 18 2f 42 00" },
    {  88, "30 00 00 00 00 00 00 (09 90 4c 7f 00 00 00 for logic, reaper, digital-performer, luna; 09 90 4f 7f 00 00 00 for samplitude; 09 90 39 7f 00 00 00 for audition)",
           "2b b0 0f 18 2f 40 00" },
    {  89, "09 90 4b 7f 00 00 00 (30 00 00 00 00 00 00 for live, fl-studio, cakewalk, audition, luna; 09 90 4d 7f 00 00 00 for digital-performer; 09 90 2d 7f 00 00 00 for tracktion)",
           "2b b0 0f 18 2f 44 00" },
    {  90, "30 00 00 00 00 00 00 (09 90 4e 7f 00 00 00 for bitwig, logic, reaper, studio-one, digital-performer, harrison, luna; 09 90 4d 7f 00 00 00 for samplitude)",
           "2b b0 0f 18 2f 41 00" },
    {  91, "30 00 00 00 00 00 00 (09 90 4d 7f 00 00 00 for bitwig, logic, reaper, studio-one, harrison, luna; 09 90 4e 7f 00 00 00 for reason, samplitude; 09 90 4b 7f 00 00 00 for digital-performer)",
           "2b b0 0f 18 2f 45 00" },
    { 114, "09 90 65 7f 00 00 00",
           "2b b0 0f 0d 2f 45 00" },
    { 144, "09 90 60 7f 00 00 00",
           "2b b0 0f 0d 2f 44 00" },
    { 145, "09 90 61 7f 00 00 00",
           "2b b0 0f 0d 2f 40 00" },
    { 146, "09 90 62 7f 00 00 00",
           "2b b0 0f 0d 2f 43 00" },
    { 147, "09 90 63 7f 00 00 00",
           "2b b0 0f 0d 2f 41 00" },
    { 148, "40 50 00 00 00 00 00",
           "40 56 00 00 00 00 00" },
    { 149, "40 4f 00 00 00 00 00",
           "40 57 00 00 00 00 00" },
    { 150, "50 00 00 02 00 00 00",
           "50 00 00 02 00 00 00" },
    { 151, "50 00 00 01 00 00 00",
           "50 00 00 01 00 00 00" },
    { 152, "09 90 62 7f 00 00 00",
           "2b b0 0f 0d 2f 43 00" },
    { 153, "09 90 63 7f 00 00 00",
           "2b b0 0f 0d 2f 41 00" },
    { 154, "09 90 60 7f 00 00 00",
           "2b b0 0f 0d 2f 44 00" },
    { 155, "09 90 61 7f 00 00 00",
           "2b b0 0f 0d 2f 40 00" },
    { 156, "30 00 00 00 00 00 00",
           "2b b0 0f 08 2f 44 00" },
    { 157, "30 00 00 00 00 00 00",
           "30 00 00 00 00 00 00" },
    { 158, "30 00 00 00 00 00 00",
           "30 00 00 00 00 00 00" },
    { 159, "30 00 00 00 00 00 00",
           "30 00 00 00 00 00 00" },
    { 160, "30 00 00 00 00 00 00",
           "30 00 00 00 00 00 00" },
    { 161, "30 00 00 00 00 00 00",
           "30 00 00 00 00 00 00" },
    { 162, "09 90 64 7f 00 00 00",
           "2b b0 0f 0d 2f 42 00" },
    { 163, "09 90 64 7f 00 00 00",
           "2b b0 0f 0d 2f 42 00" },
    { 188, "09 90 20 7f 00 00 00",
           "2b b0 0f 00 2f 44 00" },
    { 189, "09 90 21 7f 00 00 00",
           "2b b0 0f 01 2f 44 00" },
    { 190, "09 90 22 7f 00 00 00",
           "2b b0 0f 02 2f 44 00" },
    { 191, "09 90 23 7f 00 00 00",
           "2b b0 0f 03 2f 44 00" },
    { 192, "09 90 24 7f 00 00 00",
           "2b b0 0f 04 2f 44 00" },
    { 193, "09 90 25 7f 00 00 00",
           "2b b0 0f 05 2f 44 00" },
    { 194, "09 90 26 7f 00 00 00",
           "2b b0 0f 06 2f 44 00" },
    { 195, "09 90 27 7f 00 00 00",
           "2b b0 0f 07 2f 44 00" },
} };
} // namespace NsT4a
