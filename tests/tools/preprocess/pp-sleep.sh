#!/bin/sh
# A preprocessor command that hangs: its pid goes into the file named by
# the third argument, then it sleeps for 30 seconds (or as many as the
# fourth argument says) and copies its input.
echo $$ > "$3"
sleep "${4:-30}"
cat "$1" > "$2"
