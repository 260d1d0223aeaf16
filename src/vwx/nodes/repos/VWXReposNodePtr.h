#pragma once
// The handle CReposNodePtr, one of the table of typed node handles.

#include "VWXTypedNodePtr.h"
