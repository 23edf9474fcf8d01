# reef_compile_scenes(<target> <source dir> <output dir>)
# Compiles every *.json under <source dir> (except those under a fragments/
# folder, which are only included) into <output dir>/<same path>.ccbi, as a
# build step that depends on the source, the fragments it includes (through
# the depfile scenec writes) and scenec itself. The target builds them all.
# Every output is also recorded in the global property REEF_SCENE_FILES, so
# the tests can check each one's round trip.
function(reef_compile_scenes target source_dir output_dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/*.json)
  list(FILTER sources EXCLUDE REGEX "/fragments/")
  set(outputs)
  foreach(source ${sources})
    file(RELATIVE_PATH relative ${source_dir} ${source})
    string(REGEX REPLACE "\\.json$" ".ccbi" relative ${relative})
    set(output ${output_dir}/${relative})
    add_custom_command(
      OUTPUT ${output}
      COMMAND scenec ${source} ${output} --depfile ${output}.d
      DEPENDS ${source} scenec
      DEPFILE ${output}.d
      COMMENT "Compiling scene ${relative}"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
  set_property(GLOBAL APPEND PROPERTY REEF_SCENE_FILES ${outputs})
endfunction()
