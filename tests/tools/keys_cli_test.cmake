# The command-line contract of quillaro-keys, checked on the real binary:
#   cmake -DKEYS=<path to quillaro-keys> [-DEMULATOR=<runner>] -P keys_cli_test.cmake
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

# Refusals go to stderr; the display goes on.
expect("0.\n" "^Cannot Compute: Division by zero is undefined\n$" 0 TOKENS 5 / 0 =)
expect("1.5\n" "^beep\n$" 0 TOKENS 1 . 5 .)
expect("2.5\n" "^Cannot Compute: Factorials are defined for whole numbers that are not negative\n$"
       0 TOKENS 2.5 !)

# ESC abandons a running job; with none running it resets at once.
expect("0.\n" "^$" 0 TOKENS 2000000 ! ESC)
expect("3.\n" "^$" 0 TOKENS 5 + 2 ESC 3)

# Pi is the constant's text.
run_keys(pi err status Pi)
string(LENGTH "${pi}" pi_length)
if(NOT status EQUAL 0 OR NOT pi MATCHES "^3\\.1415926535[0-9]+8\n$" OR NOT pi_length EQUAL 10002)
    message(SEND_ERROR "quillaro-keys Pi printed ${pi_length} characters: ${pi}")
endif()

# An unknown token: named on stderr, no display, status 2.
expect("" "unknown token \"foo\"" 2 TOKENS 1 + foo)
expect("" "unknown token \"precision=x\"" 2 TOKENS precision=x)

# Batch: one display a line, each line on a fresh calculator; a bad line prints nothing.
set(batch "${CMAKE_CURRENT_BINARY_DIR}/keys_cli_batch.txt")
file(WRITE "${batch}" "1 + 2 =\n\n7 bad\n  5   *  5 =\n5 / 0 =\n")
expect("3.\n0.\n25.\n0.\n" "unknown token \"bad\"\nCannot Compute: Division by zero is undefined\n" 2
       INPUT "${batch}" TOKENS --batch)
file(REMOVE "${batch}")

# Lines ending in CR LF, and a last line without its line feed.
file(WRITE "${batch}" "1 + 2 =\r\n2 ^ 10 =")
expect("3.\n1024.\n" "^$" 0 INPUT "${batch}" TOKENS --batch)

# Lines longer than a read block, typed in one step: the carry runs through every digit.
string(REPEAT "9" 1500000 nines)
string(REPEAT "0" 1500000 zeros)
string(REPEAT "0" 1499999 zeros_less_one)
file(WRITE "${batch}" "${nines} + 1 =\n1 + ${nines} =\n.${nines} + .${zeros_less_one}1 =\n")
expect("1${zeros}.\n1${zeros}.\n1.\n" "^$" 0 INPUT "${batch}" TOKENS --batch)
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
