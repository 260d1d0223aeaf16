#pragma once
// The highlighting choice of a file type, in the order the file-type
// settings list it: "None", "Detect", "C/C++", "Pascal", "VB", "HTML",
// "XML", "Python".

namespace KOLVEX {
namespace VRO {

enum TSyntaxHighlighting : unsigned int
{
  shNone = 0,
  shDetect = 1,
  shCpp = 2,
  shPascal = 3,
  shVB = 4,
  shHTML = 5,
  shXML = 6,
  shPython = 7
};

} // namespace VRO
} // namespace KOLVEX
