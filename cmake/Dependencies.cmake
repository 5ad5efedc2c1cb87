# Every outside library the build uses. The packages come from scripts/install-deps.

find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(pugixml REQUIRED)
# libzip's package needs zipcmp, zipmerge and ziptool installed.
find_package(libzip REQUIRED)
# XML Schema validation of SCL files.
find_package(LibXml2 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
if(KESTRION_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# Mbed TLS ships neither CMake nor pkg-config files.
find_path(MBEDTLS_INCLUDE_DIR mbedtls/md5.h REQUIRED)
find_library(MBEDCRYPTO_LIBRARY mbedcrypto REQUIRED)
find_library(MBEDX509_LIBRARY mbedx509 REQUIRED)
find_library(MBEDTLS_LIBRARY mbedtls REQUIRED)
add_library(mbedcrypto INTERFACE)
target_include_directories(mbedcrypto SYSTEM INTERFACE ${MBEDTLS_INCLUDE_DIR})
target_link_libraries(mbedcrypto INTERFACE ${MBEDCRYPTO_LIBRARY})

# Qt 6 Widgets for the windows of the programs, PrintSupport for the printer; Test for driving
# them in the tests.
if(KESTRION_WINDOWS)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets PrintSupport Test)
endif()
