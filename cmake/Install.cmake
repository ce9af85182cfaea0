# `cmake --install`: the program keeps its settings, rule files, help and working files beside
# itself, so it is installed as one folder (QV_INSTALL_PROGRAM_DIR below the prefix), filled as
# the run command stages build/release/stage; bin/qmvprog leads to it. The folder must stay
# writable by its users (settings, working copies, key database), so the prefix is one they
# can write to. The desktop entry and the MIME type of .cst files go to share/.
set(QV_INSTALL_PROGRAM_DIR lib/qmvprog CACHE STRING
    "Folder below the installation prefix that holds the program and its files")

# The tools the folder is filled with are built with the program.
add_dependencies(qmvprog qvpwdfile qvssckdb blank_template)
install(CODE "
  set(QV_BUILD_DIR \"${CMAKE_BINARY_DIR}\")
  set(QV_INSTALLED_DIR \"\${CMAKE_INSTALL_PREFIX}/${QV_INSTALL_PROGRAM_DIR}\")
  set(QV_INSTALL_DIR \"\$ENV{DESTDIR}\${QV_INSTALLED_DIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/StageInstallation.cmake\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK \"../${QV_INSTALL_PROGRAM_DIR}/qmvprog\"
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/qmvprog\" SYMBOLIC)
")
# qvpwdfile makes the folder's password file for another kind of installation (README).
install(TARGETS qvpwdfile DESTINATION ${QV_INSTALL_PROGRAM_DIR})
install(FILES res/qmvprog.desktop DESTINATION share/applications)
install(FILES res/qmvprog-customisation.xml DESTINATION share/mime/packages)
install(FILES res/icons/app.svg DESTINATION share/icons/hicolor/scalable/apps RENAME qmvprog.svg)
