# Every program of a Windows build needs only DLLs that come with Windows (the compiler's own
# libraries are linked in), so that one .exe runs on any Windows with nothing installed:
#   cmake -DOBJDUMP=<mingw objdump> -DDIR=<folder of the .exe files> -P system_dlls_test.cmake

cmake_minimum_required(VERSION 3.25)

set(system_dlls
    advapi32 bcrypt comctl32 comdlg32 dwmapi gdi32 imm32 kernel32 msvcrt ole32 oleaut32 shcore
    shell32 shlwapi ucrtbase user32 uxtheme version winmm ws2_32)

file(GLOB programs "${DIR}/*.exe")
if(NOT programs)
    message(FATAL_ERROR "no .exe in ${DIR}")
endif()
foreach(program IN LISTS programs)
    execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(SEND_ERROR "${OBJDUMP} -p ${program} failed")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "DLL Name: (.+)\\.[dD][lL][lL]$" "\\1" dll "${import}")
        string(TOLOWER "${dll}" dll)
        if(NOT dll IN_LIST system_dlls AND NOT dll MATCHES "^api-ms-win-")
            get_filename_component(name ${program} NAME)
            message(SEND_ERROR "${name} imports ${dll}.dll, which Windows does not ship")
        endif()
    endforeach()
endforeach()
