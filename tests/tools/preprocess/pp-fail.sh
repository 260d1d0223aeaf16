#!/bin/sh
# A preprocessor command that fails.
exit 1
