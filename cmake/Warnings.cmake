# Project code builds clean under these warnings; third-party headers come in as system includes.
function(tw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
