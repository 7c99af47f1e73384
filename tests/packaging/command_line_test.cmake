# --help, --version and refused arguments of both programs, on the real binaries:
#   cmake [-DWINDOW=<quillaro>] -DKEYS=<quillaro-keys> [-DEMULATOR=<runner>] -P command_line_test.cmake
# A cross-built program runs through EMULATOR, and its CR LF line ends are read as LF.
# The window runs under the offscreen platform, and a time limit fails a window that opens.

set(ENV{QT_QPA_PLATFORM} offscreen)

# expect(<program> <exit status> <stdout regex> <stderr regex> <argument>...)
function(expect program expected_status out_regex err_regex)
    execute_process(COMMAND ${EMULATOR} ${program} ${ARGN} TIMEOUT 20
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    string(REPLACE "\r\n" "\n" out "${out}")
    string(REPLACE "\r\n" "\n" err "${err}")
    if(NOT status STREQUAL expected_status OR NOT out MATCHES "${out_regex}"
       OR NOT err MATCHES "${err_regex}")
        get_filename_component(name "${program}" NAME_WE)
        message(SEND_ERROR "${name} ${ARGN}\n  status: ${status} expected ${expected_status}"
                           "\n  stdout: [${out}] expected to match [${out_regex}]"
                           "\n  stderr: [${err}] expected to match [${err_regex}]")
    endif()
endfunction()

set(bugs "\nReport bugs to: <https://www[.]quillaro[.]org/bugs>\n")
set(version_then_licence "^[^\n]+\nCopyright [(]C[)] [0-9]+ The Quillaro developers[.]\nLicensed under the MIT")
set(try "\nTry '[a-z-]+ --help' for more information[.]\n$")

foreach(program ${WINDOW} ${KEYS})
    get_filename_component(name "${program}" NAME_WE)
    expect(${program} 0 "^Usage: ${name} .*\n  [ hV,-]*--help .*\n  [ hV,-]*--version .*${bugs}" "^$"
           --help)
    expect(${program} 0 "${version_then_licence}" "^$" --version)
    expect(${program} 2 "^$" "^${name}: .*'-?-?bogus'[.]?${try}" --bogus)
endforeach()

# The window takes no other argument, Qt's own options included.
if(WINDOW)
    expect(${WINDOW} 2 "^$" "^quillaro: unexpected argument '7': the window takes no arguments${try}" 7)
    expect(${WINDOW} 2 "^$" "^quillaro: Unknown option 'platform'[.]${try}" -platform offscreen)
endif()

# quillaro-keys: options only before the first token; "--" ends them; "-" is a key.
expect(${KEYS} 0 "\n  -f, --batch \\[FILE\\] +read one key sequence a line from FILE" "^$" --help)
expect(${KEYS} 0 "^-1[.]\n$" "^$" -- 2 - 3 =)
expect(${KEYS} 2 "^$" "^quillaro-keys: unknown token \"--help\"\n$" -- --help)
expect(${KEYS} 2 "^$" "^quillaro-keys: unknown token \"--version\"\n$" 1 --version)
expect(${KEYS} 2 "^$" "^quillaro-keys: --batch reads its key sequences from a file" --batch - 1 +)
