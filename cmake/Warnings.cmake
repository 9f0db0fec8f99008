# Project code builds clean under these warnings; third-party headers come in as system includes.
# CI builds with TW_WERROR, so that a new warning fails the build.
option(TW_WERROR "Treat the project's warnings as errors" OFF)

function(tw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
