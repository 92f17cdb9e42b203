# Every dependency comes from a Debian 12 package (scripts/setup installs them);
# nothing is fetched at configure time.
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CLI11 REQUIRED)
# Debian ships CMake configs for both (SDL2::SDL2, SDL2_mixer::SDL2_mixer).
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)
# CMake's FindBullet module gives variables only; one imported target carries them.
find_package(Bullet REQUIRED)
add_library(Bullet::Bullet INTERFACE IMPORTED)
target_include_directories(Bullet::Bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(Bullet::Bullet INTERFACE ${BULLET_LIBRARIES})
find_package(PkgConfig REQUIRED)
# Debian's static Dear ImGui has the SDL2 and OpenGL3 backends compiled in.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
if(IRONROUTE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(IRONROUTE_BENCH)
  find_package(benchmark REQUIRED)
  find_package(Boost REQUIRED)
endif()
