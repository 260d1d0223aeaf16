#!/bin/sh
# A preprocessor command: the input in upper case.
tr a-z A-Z < "$1" > "$2"
