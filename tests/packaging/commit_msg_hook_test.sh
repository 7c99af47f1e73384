#!/bin/sh
# commit_msg_hook_test.sh HOOK: the commit-msg hook takes subjects of up to 72 characters and
# refuses longer ones; comment lines and leading blank lines are not the subject.
set -u
hook=$1
message=$(mktemp)
trap 'rm -f "$message"' EXIT
chars() { printf "%${1}s" | tr ' ' x; }
failures=0
# expect STATUS TEXT: the hook's status on a message holding TEXT (printf's format).
expect() {
    printf "$2" >"$message"
    status=0
    "$hook" "$message" >/dev/null 2>&1 || status=$?
    if [ "$status" -ne "$1" ]; then
        echo "commit-msg on [$2]: status $status, expected $1" >&2
        failures=$((failures + 1))
    fi
}
expect 0 "$(chars 72)\n\n$(chars 200)\n"
expect 1 "$(chars 73)\n"
expect 1 "\n\n$(chars 73)\n"
expect 0 "# $(chars 100)\nShort subject\n"
expect 0 "Short subject\n$(chars 100)\n"
[ $failures -eq 0 ]
