# Precompiled headers for the project's own targets: the JUCE module headers (and
# GoogleTest's) are parsed once per kind of target instead of once per source file.
# Targets whose compile flags match the first of a kind reuse its header (REUSE_FROM);
# the others build their own. -DT4A_PCH=OFF compiles every file on its own includes.
option(T4A_PCH "Precompile the JUCE and GoogleTest headers for the project's targets" ON)

set(T4A_PCH_CORE_HEADERS
  <juce_core/juce_core.h>
  <juce_events/juce_events.h>
  <juce_data_structures/juce_data_structures.h>)
set(T4A_PCH_GUI_HEADERS
  ${T4A_PCH_CORE_HEADERS}
  <juce_graphics/juce_graphics.h>
  <juce_gui_basics/juce_gui_basics.h>)

# t4a_precompile(TARGET HEADERS...) / t4a_reuse_precompiled(TARGET FROM)
function(t4a_precompile target)
  if(T4A_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
function(t4a_reuse_precompiled target from)
  if(T4A_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
