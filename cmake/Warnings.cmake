# Warning flags for the project's own code (not for the JUCE sources).
add_library(t4a_warnings INTERFACE)
if(MSVC)
  target_compile_options(t4a_warnings INTERFACE /W4)
else()
  target_compile_options(t4a_warnings INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)
endif()
