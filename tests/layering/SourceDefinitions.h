#pragma once
// Whether a source text defines a member function: what the page's
// "`path`: `Class::Function`" hops promise of the file they name. Read
// from the text alone, with comments and literals blanked out: good
// enough for the tree's own style, not a C++ parser.

#include <string>

namespace KOLVEX {
namespace TEST {

class CSourceDefinitions
{
public:
  explicit CSourceDefinitions(const std::string& strSource);

  // A definition "Class::Function(...) [const ...] {" or, for a
  // constructor, "... : m_x(...)"; a call "Class::Function(...);" is none.
  bool Defines(const std::string& strClass, const std::string& strFunction) const;
  // A member "Function(" written directly in the body of class (or
  // struct) Class: a header's declaration or inline definition, not a call
  // inside another member's body.
  bool Declares(const std::string& strClass, const std::string& strFunction) const;

  // For a header either will do; a source file must define it.
  bool Has(bool bHeader, const std::string& strClass, const std::string& strFunction) const
  {
    return Defines(strClass, strFunction) || (bHeader && Declares(strClass, strFunction));
  }

private:
  static std::string Blanked(const std::string& strSource);
  bool IsWordAt(const std::string& strWord, size_t nAt) const;
  // Where the name stands as a whole word at or after nFrom, npos if not.
  size_t FindWord(const std::string& strWord, size_t nFrom) const;
  size_t SkipBlanks(size_t nAt) const;
  size_t MatchingClose(size_t nOpen, char cOpen, char cClose) const;
  bool OpensBody(size_t nAfterParams) const;

  std::string m_strCode;
};

} // namespace TEST
} // namespace KOLVEX
