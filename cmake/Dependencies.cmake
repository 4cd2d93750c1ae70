# Every library here is a Debian 12 package; scripts/setup.sh installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)

find_package(box2d QUIET)
if(NOT TARGET box2d::box2d)
  find_library(BOX2D_LIBRARY NAMES box2d REQUIRED)
  find_path(BOX2D_INCLUDE_DIR box2d/box2d.h REQUIRED)
  add_library(box2d::box2d UNKNOWN IMPORTED)
  set_target_properties(box2d::box2d PROPERTIES
    IMPORTED_LOCATION "${BOX2D_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${BOX2D_INCLUDE_DIR}")
endif()

if(TANKS_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TANKS_BENCH)
  find_package(benchmark REQUIRED)
endif()
