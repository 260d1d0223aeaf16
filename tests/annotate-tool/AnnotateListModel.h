#pragma once
// What the annotate model makes of a list a server handed over, for the
// tests of hostile answers: the model runs over three lines of text.

#include "VCMArray.h"
#include "VWARevLCS.h"

#include <string>

namespace KOLVEX {
namespace TEST {

// Each of the lines a, b and c's change index in one string, or "refused"
// when the list's runs do not hold.
std::string ModelOfList(const VCM::CArray<VWA::TRevLCS>& aList);

} // namespace TEST
} // namespace KOLVEX
