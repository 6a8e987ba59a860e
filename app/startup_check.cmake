# The application object is known to the start-up code alone: the
# application's own files and the program's main. Every other file of the
# application shell gets what it uses through the services it is given
# (app/app_services.h), so none names the application class, includes its
# header or reaches for it, or for the main window, through the
# framework's globals (AfxGetApp, AfxGetMainWnd). orv_check_startup(<folder>)
# stops the configuration, naming each file that does; run as a script
# (cmake -DFOLDER=<folder> -P startup_check.cmake) it checks that folder.
function(orv_check_startup folder)
    set(startup orvalite_app.h orvalite_app.cpp main.cpp)
    file(GLOB files LIST_DIRECTORIES false ${folder}/*.h ${folder}/*.cpp)
    set(found "")
    foreach(file IN LISTS files)
        get_filename_component(name ${file} NAME)
        list(FIND startup ${name} index)
        if(index GREATER -1)
            continue()
        endif()
        file(STRINGS ${file} lines
             REGEX "COrvaliteApp|GetOrvaliteApp|app/orvalite_app\\.h|AfxGetApp|AfxGetMainWnd")
        if(lines)
            list(APPEND found ${file})
        endif()
    endforeach()
    if(found)
        list(JOIN found "\n  " names)
        message(FATAL_ERROR "These files reach the application object or the main window, which "
                            "only the start-up code may (give them services instead, "
                            "docs/dev/application.md):\n  "
                            "${names}")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED FOLDER)
    orv_check_startup(${FOLDER})
endif()
