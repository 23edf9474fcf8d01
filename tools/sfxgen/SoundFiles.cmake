# sfxgen_render_sounds(<target> <source folder> <output folder>)
#
# Renders every <source folder>/<path>/<name>.json to <output folder>/<path>/<name>.mp3, except
# the templates under <source folder>/lib/. Each mp3 depends on its source, the templates it uses
# (through the depfile sfxgen writes) and sfxgen itself, so only changed sounds are rendered
# again. <target> builds them all.
function(sfxgen_render_sounds target source_dir output_dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/*.json)
  set(outputs)
  foreach(source ${sources})
    if(source MATCHES "^lib/")
      continue()
    endif()
    string(REGEX REPLACE "\\.json$" ".mp3" name ${source})
    set(output ${output_dir}/${name})
    set(depfile ${CMAKE_CURRENT_BINARY_DIR}/sounds/${name}.d)
    add_custom_command(
      OUTPUT ${output}
      COMMAND sfxgen --depfile ${depfile} ${source_dir}/${source} ${output}
      DEPENDS ${source_dir}/${source} sfxgen
      DEPFILE ${depfile}
      COMMENT "Rendering sound ${name}"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
