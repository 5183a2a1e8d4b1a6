# Precompiled headers for the project's own targets: the JUCE module headers (and
# GoogleTest's) are parsed once per kind of target instead of once per source file.
# Targets whose compile flags match the first of a kind reuse its header (REUSE_FROM).
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON compiles every file on its own includes (what
# to check a file's includes with). ccache caches these compiles only with
# CCACHE_SLOPPINESS=pch_defines,time_macros.
set(T4A_PCH_CORE_HEADERS
  <juce_core/juce_core.h>
  <juce_events/juce_events.h>
  <juce_data_structures/juce_data_structures.h>)
set(T4A_PCH_GUI_HEADERS
  ${T4A_PCH_CORE_HEADERS}
  <juce_graphics/juce_graphics.h>
  <juce_gui_basics/juce_gui_basics.h>)
