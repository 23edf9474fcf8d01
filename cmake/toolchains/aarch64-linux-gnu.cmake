# Cross build for arm64 Linux (the phone's processor) with Debian's cross compilers and the
# arm64 libraries installed through multiarch (scripts/install-deps cross). Programs run here
# under qemu-aarch64: ctest starts each test through CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# pkg-config reads the arm64 .pc files; build/arm64-sysroot holds the few -dev packages that
# multiarch cannot install beside the machine's own (scripts/install-deps cross says which).
get_filename_component(FISHING_ARM64_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../../build/arm64-sysroot ABSOLUTE)
set(ENV{PKG_CONFIG_LIBDIR}
    "${FISHING_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Multiarch keeps the arm64 libraries under /usr/lib/aarch64-linux-gnu beside the machine's
# own: search /usr and that folder for libraries and packages, never the x86-64 folders.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr ${FISHING_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No -L /usr/aarch64-linux-gnu: the programs link the multiarch libraries, which need the
# multiarch C library's own loader (/lib/ld-linux-aarch64.so.1); with the cross toolchain's
# loader from that folder, the first std::thread never starts.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
