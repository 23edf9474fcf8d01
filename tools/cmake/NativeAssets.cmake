# cmake -DSOURCE_DIR=... -DNATIVE_DIR=... -DOUTPUT_DIR=... "-DTARGETS=a;b" -P NativeAssets.cmake
# Makes the assets with a native build's tools and copies them into a cross build: the tools
# run on the build machine and make the same files whatever processor the game is built for.
# The native build is configured first (as the default preset) when it is not there yet.
if(NOT EXISTS ${NATIVE_DIR}/CMakeCache.txt)
  message(STATUS "Configuring the native build ${NATIVE_DIR} for the asset tools")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${NATIVE_DIR} -G Ninja
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFISHING_UNITY_BUILD=ON
    COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${NATIVE_DIR} --target ${TARGETS}
                COMMAND_ERROR_IS_FATAL ANY)
# Only what changed is copied, so an unchanged asset keeps its time and nothing rebuilds.
file(GLOB_RECURSE files RELATIVE ${NATIVE_DIR}/assets ${NATIVE_DIR}/assets/*)
foreach(file ${files})
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NATIVE_DIR}/assets/${file}
                          ${OUTPUT_DIR}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
