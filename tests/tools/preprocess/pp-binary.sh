#!/bin/sh
# A preprocessor command whose output is binary: the bytes 00 01 02 41.
printf '\000\001\002A' > "$2"
