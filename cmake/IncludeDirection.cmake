# nutrilog_refuse_includes(<target> ABOVE <folder>...): the build of <target> fails when a file in the
# target's source folder includes a header of one of the ABOVE folders (the layers that build on it).
# The check runs at every build, so a new include cannot slip past a configured tree.
function(nutrilog_refuse_includes target)
  cmake_parse_arguments(ARG "" "" "ABOVE" ${ARGN})
  get_target_property(folder ${target} SOURCE_DIR)
  add_custom_target(${target}_include_direction
                    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} "-DABOVE=${ARG_ABOVE}"
                            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
                    COMMENT "Checking that ${target} includes nothing of the layers above it" VERBATIM)
  add_dependencies(${target} ${target}_include_direction)
endfunction()
