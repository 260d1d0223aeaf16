/*
 * Answers whether a text defines or declares a member by scanning a copy in which comments and the
 * insides of literals are blanks. The copy is made once, in the constructor, and has the length of
 * the source, so the queries can work by position and count brackets without meeting false ones.
 * Defines follows a class name through "::", the function name and the parameter list to what
 * comes after, while Declares searches the outermost level of a class body. Both only read the
 * shared copy and can be called in any order.
 */
#include "SourceDefinitions.h"

#include <cctype>

namespace KOLVEX {
namespace TEST {

namespace {

bool IsNameChar(char c)
{
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

} // namespace

CSourceDefinitions::CSourceDefinitions(const std::string& strSource) : m_strCode(Blanked(strSource)) {}

// Comments and the insides of literals become blanks, so that a brace or a
// name in them counts for nothing; line breaks stay.
std::string CSourceDefinitions::Blanked(const std::string& strSource)
{
  std::string strCode = strSource;
  size_t i = 0;
  while (i < strCode.size())
  {
    if (strCode.compare(i, 2, "//") == 0)
    {
      for (; i < strCode.size() && strCode[i] != '\n'; ++i)
        strCode[i] = ' ';
    }
    else if (strCode.compare(i, 2, "/*") == 0)
    {
      const size_t nEnd = strCode.find("*/", i + 2);
      const size_t nStop = nEnd == std::string::npos ? strCode.size() : nEnd + 2;
      for (; i < nStop; ++i)
        strCode[i] = strCode[i] == '\n' ? '\n' : ' ';
    }
    else if (strCode[i] == '"' || strCode[i] == '\'')
    {
      const char cQuote = strCode[i++];
      // A line break ends the literal as well, so a lone quote does not swallow the code on the
      // lines below.
      for (; i < strCode.size() && strCode[i] != cQuote && strCode[i] != '\n'; ++i)
      {
        // The backslash and the character after it are blanked together; otherwise the escaped
        // quote in "a\"b" would end the literal early.
        if (strCode[i] == '\\' && i + 1 < strCode.size())
          strCode[i++] = ' ';
        strCode[i] = ' ';
      }
      // Steps over the closing quote, which stays in the copy; left in place it would be taken for
      // an opening one.
      ++i;
    }
    else
      ++i;
  }
  return strCode;
}

// A match inside a longer name does not count: "Run" is not found in "Runner" or "ReRun". nAt may
// equal the length of the text but not exceed it, or compare throws.
bool CSourceDefinitions::IsWordAt(const std::string& strWord, size_t nAt) const
{
  if (m_strCode.compare(nAt, strWord.size(), strWord) != 0)
    return false;
  const size_t nEnd = nAt + strWord.size();
  const bool bStarts = nAt == 0 || !IsNameChar(m_strCode[nAt - 1]);
  const bool bEnds = nEnd == m_strCode.size() || !IsNameChar(m_strCode[nEnd]);
  return bStarts && bEnds;
}

size_t CSourceDefinitions::FindWord(const std::string& strWord, size_t nFrom) const
{
  for (size_t nAt = m_strCode.find(strWord, nFrom); nAt != std::string::npos; nAt = m_strCode.find(strWord, nAt + 1))
  {
    if (IsWordAt(strWord, nAt))
      return nAt;
  }
  return std::string::npos;
}

size_t CSourceDefinitions::SkipBlanks(size_t nAt) const
{
  while (nAt < m_strCode.size() && std::isspace(static_cast<unsigned char>(m_strCode[nAt])) != 0)
    ++nAt;
  return nAt;
}

// nOpen must be the position of the opening bracket itself. Only the one kind of bracket is
// counted: in "(a(b)c)" the depth goes 1, 2, 1, 0 and the result is 6. An unclosed bracket gives
// npos.
size_t CSourceDefinitions::MatchingClose(size_t nOpen, char cOpen, char cClose) const
{
  int nDepth = 0;
  for (size_t nAt = nOpen; nAt < m_strCode.size(); ++nAt)
  {
    if (m_strCode[nAt] == cOpen)
      ++nDepth;
    else if (m_strCode[nAt] == cClose && --nDepth == 0)
      return nAt;
  }
  return std::string::npos;
}

// After the parameter list of a definition come qualifiers, then the body,
// a constructor's initialiser list or a function-try-block.
bool CSourceDefinitions::OpensBody(size_t nAfterParams) const
{
  size_t nAt = SkipBlanks(nAfterParams);
  for (;;)
  {
    size_t nEnd = nAt;
    while (nEnd < m_strCode.size() && IsNameChar(m_strCode[nEnd]))
      ++nEnd;
    const std::string strWord = m_strCode.substr(nAt, nEnd - nAt);
    if (strWord == "try")
      return true;
    // Punctuation gives an empty word, which ends the loop here and leaves nAt on the character
    // that decides.
    if (strWord != "const" && strWord != "noexcept" && strWord != "override" && strWord != "final" &&
        strWord != "volatile")
      break;
    nAt = SkipBlanks(nEnd);
  }
  if (nAt >= m_strCode.size())
    return false;
  if (m_strCode[nAt] == '{')
    return true;
  // A single colon begins an initialiser list. The ';' after a call or a declaration ends up here
  // too and gives false.
  return m_strCode[nAt] == ':' && m_strCode.compare(nAt, 2, "::") != 0;
}

bool CSourceDefinitions::Defines(const std::string& strClass, const std::string& strFunction) const
{
  // A failed candidate only moves the search on by one character, so in "N::A::f() {" asked for N
  // and f, or in a file full of calls, later occurrences still get their turn.
  for (size_t nAt = FindWord(strClass, 0); nAt != std::string::npos; nAt = FindWord(strClass, nAt + 1))
  {
    size_t nNext = SkipBlanks(nAt + strClass.size());
    if (m_strCode.compare(nNext, 2, "::") != 0)
      continue;
    nNext = SkipBlanks(nNext + 2);
    // A destructor's "~A" passes as well, since the character before '~' is no name character.
    if (!IsWordAt(strFunction, nNext))
      continue;
    const size_t nOpen = SkipBlanks(nNext + strFunction.size());
    if (nOpen >= m_strCode.size() || m_strCode[nOpen] != '(')
      continue;
    const size_t nClose = MatchingClose(nOpen, '(', ')');
    if (nClose != std::string::npos && OpensBody(nClose + 1))
      return true;
  }
  return false;
}

bool CSourceDefinitions::Declares(const std::string& strClass, const std::string& strFunction) const
{
  for (const char* pszKey : {"class", "struct"})
  {
    for (size_t nKey = FindWord(pszKey, 0); nKey != std::string::npos; nKey = FindWord(pszKey, nKey + 1))
    {
      const size_t nName = SkipBlanks(nKey + std::string(pszKey).size());
      if (!IsWordAt(strClass, nName))
        continue;
      // A forward declaration ends before any brace.
      const size_t nBrace = m_strCode.find_first_of("{;", nName);
      if (nBrace == std::string::npos || m_strCode[nBrace] != '{')
        continue;
      const size_t nEnd = MatchingClose(nBrace, '{', '}');
      int nDepth = 0;
      // Starts behind the opening brace, so depth 0 is the class body itself and the bodies of
      // inline members and nested types lie deeper. When the body is never closed nEnd is npos,
      // and the length of the text ends the loop.
      for (size_t nAt = nBrace + 1; nAt < nEnd && nAt < m_strCode.size(); ++nAt)
      {
        const char c = m_strCode[nAt];
        if (c == '{')
          ++nDepth;
        else if (c == '}')
          --nDepth;
        else if (nDepth == 0 && IsWordAt(strFunction, nAt))
        {
          const size_t nOpen = SkipBlanks(nAt + strFunction.size());
          // Without the parenthesis the word is a field or a type and the scan goes on.
          if (nOpen < m_strCode.size() && m_strCode[nOpen] == '(')
            return true;
        }
      }
    }
  }
  return false;
}

} // namespace TEST
} // namespace KOLVEX
