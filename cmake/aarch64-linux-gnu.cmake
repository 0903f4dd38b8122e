# Cross build for 64-bit ARM on a Debian machine with the arm64 architecture added (multiarch): the
# compiler from crossbuild-essential-arm64, the libraries from the :arm64 -dev packages, and the
# program run under qemu-user. scripts/arm64-check.sh uses it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Multiarch keeps the arm64 libraries and their CMake and pkg-config files in this subfolder.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
