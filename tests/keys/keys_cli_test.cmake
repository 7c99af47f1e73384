# The command-line contract of quillaro-keys, checked on the real binary:
#   cmake -DKEYS=<path to quillaro-keys> [-DEMULATOR=<runner>] [-DSANITIZED=<sanitizers>]
#         -P keys_cli_test.cmake
# A cross-built program runs through EMULATOR. Its Windows text-mode output ends lines with CR LF;
# the contract is about lines, so those are read as LF.

if(NOT KEYS)
    message(FATAL_ERROR "pass -DKEYS=<path to quillaro-keys>")
endif()

set(failures 0)

# run_keys(<stdout var> <stderr var> <status var> [PIPE_FROM <file>] <execute_process arguments>...)
# PIPE_FROM: standard input is the file through a pipe, which hands it over in pieces.
function(run_keys out_var err_var status_var)
    cmake_parse_arguments(ARG "" "PIPE_FROM" "" ${ARGN})
    set(source)
    if(ARG_PIPE_FROM)
        set(source COMMAND ${CMAKE_COMMAND} -E cat ${ARG_PIPE_FROM})
    endif()
    execute_process(${source} COMMAND ${EMULATOR} ${KEYS} ${ARG_UNPARSED_ARGUMENTS}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    string(REPLACE "\r\n" "\n" out "${out}")
    string(REPLACE "\r\n" "\n" err "${err}")
    set(${out_var} "${out}" PARENT_SCOPE)
    set(${err_var} "${err}" PARENT_SCOPE)
    set(${status_var} "${status}" PARENT_SCOPE)
endfunction()

# expect(<stdout> <stderr regex> <exit status> [INPUT <file>] TOKENS <token>...)
function(expect expected_out err_regex expected_status)
    cmake_parse_arguments(ARG "" "INPUT" "TOKENS" ${ARGN})
    set(input_args)
    if(ARG_INPUT)
        set(input_args INPUT_FILE ${ARG_INPUT})
    endif()
    run_keys(out err status ${ARG_TOKENS} ${input_args})
    if(NOT out STREQUAL expected_out OR NOT err MATCHES "${err_regex}"
       OR NOT status EQUAL expected_status)
        message(SEND_ERROR "quillaro-keys ${ARG_TOKENS}\n  stdout: [${out}] expected [${expected_out}]"
                           "\n  stderr: [${err}] expected to match [${err_regex}]"
                           "\n  status: ${status} expected ${expected_status}")
    endif()
endfunction()

# Sums, chains and products, left to right.
expect("46.\n" "^$" 0 TOKENS 1 2 + 3 4 =)
expect("46.\n" "^$" 0 TOKENS 12 + 34 =)
expect("-6.\n" "^$" 0 TOKENS 5 - 8 * 2 =)
expect("0.05\n" "^$" 0 TOKENS 0.0325 + 0.0175 =)

# Quotients, powers, factorials and roots.
expect("0.14285714285714285714285714285714285714285714285714\n" "^$" 0 TOKENS 1 / 7 =)
expect("0.3333333\n" "^$" 0 TOKENS precision=7 1 / 3 =)
expect("1024.\n" "^$" 0 TOKENS 2 ^ 10 =)
expect("120.\n" "^$" 0 TOKENS 5 !)
expect("1.41421356237309504880168872420969807856967187537694\n" "^$" 0 TOKENS 2 sqrt)

# Refusals go to stderr, the display goes on, and the status says so; a beep is no refusal.
expect("0.\n" "^Cannot Compute: Division by zero is undefined\n$" 3 TOKENS 5 / 0 =)
expect("1.5\n" "^beep\n$" 0 TOKENS 1 . 5 .)
expect("2.5\n" "^Cannot Compute: Factorials are defined for whole numbers that are not negative\n$"
       3 TOKENS 2.5 !)
expect("99999999999.\n" "^Allocation Error: " 3 TOKENS 10 ^ 99999999999 =)

# Numbers as a user writes them: a leading "-" presses +/- after the digits; "-" is the key.
expect("-1.\n" "^Square Root of Negative: Imaginary numbers do not exist\n$" 3 TOKENS -1 sqrt)
expect("-4.5\n" "^$" 0 TOKENS -5 + .5 =)
expect("4.\n" "^$" 0 TOKENS 3 - -1 =)
expect("-0.25\n" "^$" 0 TOKENS -0.5 * 0.5 =)
expect("" "unknown token \"-\\.\"" 2 TOKENS -.)

# ESC abandons a running job; with none running it resets at once.
expect("0.\n" "^$" 0 TOKENS 2000000 ! ESC)
expect("3.\n" "^$" 0 TOKENS 5 + 2 ESC 3)

# Pi is the constant's text.
run_keys(pi err status Pi)
string(LENGTH "${pi}" pi_length)
if(NOT status EQUAL 0 OR NOT pi MATCHES "^3\\.1415926535[0-9]+8\n$" OR NOT pi_length EQUAL 10002)
    message(SEND_ERROR "quillaro-keys Pi printed ${pi_length} characters: ${pi}")
endif()

# One decimal above the built-in text's, pi is computed: its true 9999th and 10000th decimals.
run_keys(pi err status precision=10000 Pi)
string(LENGTH "${pi}" pi_length)
if(NOT status EQUAL 0 OR NOT pi MATCHES "^3\\.1415926535[0-9]+78\n$" OR NOT pi_length EQUAL 10003)
    message(SEND_ERROR "quillaro-keys precision=10000 Pi printed ${pi_length} characters: ${pi}")
endif()
expect("0.\n" "^$" 0 TOKENS precision=100000000 Pi ESC)
expect("7.\n" "^Allocation Error: Not enough memory to complete the calculation\n$" 3
       TOKENS precision=2000000000 7 1/Pi)

# An unknown token: named on stderr, no display, status 2.
expect("" "unknown token \"foo\"" 2 TOKENS 1 + foo)
expect("" "unknown token \"precision=x\"" 2 TOKENS precision=x)

# Batch: one output line for each input line, each line on a fresh calculator; a line with an
# unknown token runs nothing and writes an empty line. Messages name their line; the later lines
# still run, and the status is the worst line's.
set(batch "${CMAKE_CURRENT_BINARY_DIR}/keys_cli_batch.txt")
file(WRITE "${batch}" "5 !\n\n2 sqrt\n1 / 0 =\nfoo\n3 + 4 =\n")
expect("120.\n0.\n1.41421356237309504880168872420969807856967187537694\n0.\n\n7.\n"
       "^line 4: Cannot Compute: Division by zero is undefined\nquillaro-keys: line 5: unknown token \"foo\"\n$"
       3 INPUT "${batch}" TOKENS --batch)
file(WRITE "${batch}" "1 + 2 =\n7 bad\n")
expect("3.\n\n" "^quillaro-keys: line 2: unknown token \"bad\"\n$" 2 INPUT "${batch}" TOKENS -f -)

# Lines ending in CR LF, and a last line without its line feed.
file(WRITE "${batch}" "1 + 2 =\r\n2 ^ 10 =")
expect("3.\n1024.\n" "^$" 0 INPUT "${batch}" TOKENS --batch)

# Lines longer than a read block, typed in one step: the carry runs through every digit. They are
# long enough that reads from the file are cut into pieces read at once.
string(REPEAT "9" 3000000 nines)
string(REPEAT "0" 3000000 zeros)
string(REPEAT "0" 2999999 zeros_less_one)
# Two long numbers with keys between them, each typed from its own part of the line.
file(WRITE "${batch}" "${nines} + 1 =\n1 + ${nines} =\n.${nines} + .${zeros_less_one}1 =\n"
                      "${nines} + 1 + ${nines} =\n")
expect("1${zeros}.\n1${zeros}.\n1.\n1${nines}.\n" "^$" 0 INPUT "${batch}" TOKENS --batch)
file(REMOVE "${batch}")

# Through a pipe, where the input comes in pieces and the reader moves a part line to the front
# of its buffer: every line is still one sequence (lines were joined at such a move).
set(lines "")
set(displays "")
foreach(i RANGE 1 20000)
    math(EXPR next "${i} + 1")
    string(APPEND lines "${i} + 1 =\n")
    string(APPEND displays "${next}.\n")
endforeach()
file(WRITE "${batch}" "${lines}")
run_keys(out err status PIPE_FROM "${batch}" --batch)
if(NOT out STREQUAL displays OR NOT err STREQUAL "" OR NOT status EQUAL 0)
    string(LENGTH "${out}" out_length)
    message(SEND_ERROR "quillaro-keys --batch from a pipe: status ${status}, ${out_length} "
                       "characters out, stderr: ${err}")
endif()
file(REMOVE "${batch}")

# On the command line each argument is one token, blanks and all.
expect("" "unknown token \"1 2\"" 2 TOKENS "1 2")

# Options as getopt_long reads them: short and long forms, abbreviations, clusters, "--", and a
# "Try" line after every usage error.
set(try "\nTry 'quillaro-keys --help' for more information\\.\n$")
foreach(help -h --help --he)
    run_keys(out err status ${help})
    if(NOT status EQUAL 0 OR NOT out MATCHES "^Usage: quillaro-keys" OR NOT out MATCHES "Exit status:")
        message(SEND_ERROR "quillaro-keys ${help}: status ${status}, ${out}")
    endif()
endforeach()
foreach(version -V --version --vers)
    run_keys(out err status ${version})
    if(NOT status EQUAL 0 OR NOT out MATCHES "^quillaro-keys \\(Quillaro\\) ")
        message(SEND_ERROR "quillaro-keys ${version}: status ${status}, ${out}")
    endif()
endforeach()
expect("" "^quillaro-keys: invalid option -- 'x'${try}" 2 TOKENS -x)
expect("" "^quillaro-keys: unrecognized option '--frobnicate'${try}" 2 TOKENS --frobnicate)
expect("" "^quillaro-keys: option '--help' doesn't allow an argument${try}" 2 TOKENS --help=yes)
expect("" "^quillaro-keys: option requires an argument -- 'o'${try}" 2 TOKENS -o)
expect("" "^quillaro-keys: option '--output' requires an argument${try}" 2 TOKENS --out)
expect("" "^quillaro-keys: --batch reads its key sequences from a file, not from arguments${try}" 2
       TOKENS -f - 1 + 2)
expect("-3.\n" "^$" 0 TOKENS -q -- -3)
expect("" "unknown token \"--help\"" 2 TOKENS 1 --help)

# Files: the batch from a file, an operand from a file (@FILE), the displays to a file (-o).
set(number "${CMAKE_CURRENT_BINARY_DIR}/keys_cli_number.txt")
set(output "${CMAKE_CURRENT_BINARY_DIR}/keys_cli_output.txt")
file(WRITE "${batch}" "2 ^ 10 =\n@${number} + 1 =\n")
file(WRITE "${number}" "  -12.50 \r\n")
expect("1024.\n-11.5\n" "^$" 0 TOKENS --batch "${batch}")
expect("1024.\n-11.5\n" "^$" 0 TOKENS --batch=${batch})
expect("-12.5\n" "^$" 0 TOKENS @${number} =)
file(WRITE "${output}" "old\n")
expect("" "^$" 0 TOKENS -q -o "${output}" -f${batch})
file(READ "${output}" written)
string(REPLACE "\r\n" "\n" written "${written}")
if(NOT written STREQUAL "1024.\n-11.5\n")
    message(SEND_ERROR "quillaro-keys -o wrote [${written}]")
endif()
# A sequence that runs nothing leaves the file as it was.
expect("" "^quillaro-keys: unknown token \"foo\"\n$" 2 TOKENS -o "${output}" 1 + foo)
file(READ "${output}" kept)
if(NOT kept STREQUAL written)
    message(SEND_ERROR "an unknown token replaced the -o file with [${kept}]")
endif()
# A file that is not a number gets the paste's refusal (a beep, nothing changes); one that
# cannot be read, or a directory, stops its line.
file(WRITE "${number}" "12 apples\n")
expect("1.\n" "^quillaro-keys: [^\n]*keys_cli_number.txt is not a number\nbeep\n$" 3
       TOKENS @${number} + 1 =)
file(WRITE "${number}" "")
expect("1.\n" "keys_cli_number.txt is empty\nbeep\n$" 3 TOKENS @${number} + 1 =)
file(WRITE "${batch}" "1 + @${CMAKE_CURRENT_BINARY_DIR} =\n2 + 2 =\n")
expect("\n4.\n" "^quillaro-keys: line 1: [^\n]* is a directory\n$" 2 INPUT "${batch}" TOKENS --batch)
expect("" "missing.txt cannot be read: " 2 TOKENS @missing.txt)
expect("" "^quillaro-keys: missing.txt cannot be read: [^\n]+\n$" 2 TOKENS -f missing.txt)
expect("" "is a directory" 2 TOKENS -f "${CMAKE_CURRENT_BINARY_DIR}")

# Write errors: a target in a folder that is not there, and (below) a full disk and a closed
# standard output; the old file stays as it was and no temporary file is left.
file(WRITE "${output}" "old\n")
expect("" "^quillaro-keys: write error: [^\n]*/gone/out.txt: [^\n]+\n$" 1
       TOKENS -o "${CMAKE_CURRENT_BINARY_DIR}/gone/out.txt" 1)

# Through a shell: a full disk (the file-size limit, which Wine's writes meet too), a closed
# standard output, /dev/full, an interrupt, a terminal, memory limits.
function(expect_shell expected_out err_regex expected_status script)
    execute_process(COMMAND sh -c "${script}" OUTPUT_VARIABLE out ERROR_VARIABLE err
                    RESULT_VARIABLE status)
    string(REPLACE "\r\n" "\n" out "${out}")
    string(REPLACE "\r\n" "\n" err "${err}")
    if(NOT out STREQUAL expected_out OR NOT err MATCHES "${err_regex}"
       OR NOT status EQUAL expected_status)
        message(SEND_ERROR "sh -c '${script}'\n  stdout: [${out}] expected [${expected_out}]"
                           "\n  stderr: [${err}] expected to match [${err_regex}]"
                           "\n  status: ${status} expected ${expected_status}")
    endif()
endfunction()
string(REPLACE ";" " " keys "${EMULATOR};${KEYS}")
string(STRIP "${keys}" keys)
expect_shell("" "^quillaro-keys: write error: [^\n]*keys_cli_output.txt: [^\n]+\n$" 1
             "trap '' XFSZ; ulimit -f 16; exec ${keys} -o '${output}' 2 ^ 100000 =")
file(READ "${output}" written)
file(GLOB leftovers "${output}.tmp-*")
if(NOT written STREQUAL "old\n" OR leftovers)
    message(SEND_ERROR "a failed -o changed the file to [${written}] or left ${leftovers}")
endif()
if(NOT EMULATOR)
    expect_shell("" "^quillaro-keys: write error: No space left on device\n$" 1
                 "${keys} 2 ^ 100 = >/dev/full")
    file(WRITE "${batch}" "1 + 1 =\n")
    expect_shell("" "^quillaro-keys: write error: Bad file descriptor\n$" 1
                 "${keys} --batch '${batch}' >&-")
    # A broken pipe may end the run by SIGPIPE, as it ends other programs.
    # SIGINT ends a long job at once with 130, and the -o file stays as it was.
    expect_shell("" "^$" 130
                 "exec timeout --preserve-status -s INT 0.5 env QUILLARO_THREADS=1 ${keys} -o '${output}' 30000000 !")
    file(READ "${output}" written)
    file(GLOB leftovers "${output}.tmp-*")
    if(NOT written STREQUAL "old\n" OR leftovers)
        message(SEND_ERROR "an interrupt changed the -o file to [${written}] or left ${leftovers}")
    endif()
    # The progress line, on a terminal only: shown while a long job runs, then blanked out. One
    # thread keeps the job past the line's first second on any machine (about 5 s here).
    execute_process(COMMAND script -qec "QUILLARO_THREADS=1 ${keys} 40000000 ! >/dev/null" /dev/null
                    OUTPUT_VARIABLE shown RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT shown MATCHES "\rquillaro-keys: [0-9.]+ s, [0-9]+% done"
       OR NOT shown MATCHES "\r +\r")
        message(SEND_ERROR "no progress line on a terminal (status ${status}): [${shown}]")
    endif()
    execute_process(COMMAND script -qec "QUILLARO_THREADS=1 ${keys} --quiet 40000000 ! >/dev/null"
                    /dev/null
                    OUTPUT_VARIABLE shown RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR shown MATCHES "quillaro-keys")
        message(SEND_ERROR "--quiet still showed progress (status ${status}): [${shown}]")
    endif()
    # Input that cannot be held or read: a message and a status, never an abort. (A sanitizer's
    # shadow memory does not fit under the limit.)
    if(NOT SANITIZED)
        expect_shell("" "^quillaro-keys: line 1: Allocation Error: Not enough memory to complete the calculation\n$" 3
                     "head -c 300000000 /dev/zero | (ulimit -v 200000; exec ${keys} --batch)")
    endif()
    expect_shell("" "^quillaro-keys: read error: Is a directory\n$" 2
                 "${keys} --batch < '${CMAKE_CURRENT_BINARY_DIR}'")
endif()
file(REMOVE "${batch}" "${number}" "${output}")
