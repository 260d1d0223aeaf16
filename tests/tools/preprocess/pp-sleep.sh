#!/bin/sh
# A preprocessor command that hangs: its pid goes into the file named by
# the third argument, then it sleeps for 30 seconds and copies its input.
echo $$ > "$3"
sleep 30
cat "$1" > "$2"
