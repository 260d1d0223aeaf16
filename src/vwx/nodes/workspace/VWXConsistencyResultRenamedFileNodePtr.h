#pragma once
// The handle CConsistencyResultRenamedFileNodePtr, one of the table of typed node handles.

#include "VWXTypedNodePtr.h"
