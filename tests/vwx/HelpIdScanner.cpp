/*
 * Finds the help locations that C++ sources name, using a light lexer and regular expressions
 * instead of a parser. Scan runs three searches over one text: whole literals, book constants
 * joined to a literal, and calls of the location builder whose arguments can be worked out from
 * literals and constants. All three append to the same result, which holds locations with their
 * origin and calls that could not be followed. ScanTree feeds it every source below a directory,
 * together with the header of the same name as a place to look for constants.
 */
#include "HelpIdScanner.h"

#include "VWXHelpDefsHelper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace KOLVEX {
namespace TEST {

namespace {

const char BUILDER[] = "GetRealHelpFilePath";

// The offset is that of the opening quote, so a prefix such as L lies before it. The value has its
// escapes reduced to the character after the backslash.
struct TLiteral
{
  size_t nOffset;
  std::string strValue;
};

// One pass over C++ text: comments blanked (line ends kept) and the string
// literals with their offsets. Character literals are stepped over so that
// a '"' starts no string.
struct TLexed
{
  // As long as the input, character for character, so an offset found in either text gives the
  // same line. Literals stay in it.
  std::string strCode;
  std::vector<TLiteral> aLiterals;
};

// Expects nPos at the opening quote and returns the position after the closing one. A line end
// also stops it, so an unclosed quote cannot swallow the rest of the file. Pass a null pValue to
// skip without collecting.
size_t SkipQuoted(const std::string& strText, size_t nPos, char cQuote, std::string* pValue)
{
  ++nPos;
  while (nPos < strText.size() && strText[nPos] != cQuote && strText[nPos] != '\n')
  {
    // Takes the backslash and the next character as a pair; otherwise an escaped quote would end
    // the literal.
    if (strText[nPos] == '\\' && nPos + 1 < strText.size())
    {
      if (pValue != nullptr)
        *pValue += strText[nPos + 1];
      nPos += 2;
      continue;
    }
    if (pValue != nullptr)
      *pValue += strText[nPos];
    ++nPos;
  }
  // The clamp covers text that ends before the closing quote.
  return std::min(nPos + 1, strText.size());
}

// R"delim(...)delim" from the quote on; nPos is at the quote.
size_t SkipRaw(const std::string& strText, size_t nPos, std::string& strValue)
{
  const size_t nOpen = strText.find('(', nPos);
  if (nOpen == std::string::npos)
    return strText.size();
  // The delimiter between the quote and the parenthesis becomes part of the closing mark: for
  // R"x(a)x" it is )x" and the value is a. An unclosed raw string takes up the rest of the text
  // and has an empty value.
  const std::string strClose = ")" + strText.substr(nPos + 1, nOpen - nPos - 1) + "\"";
  const size_t nEnd = strText.find(strClose, nOpen);
  if (nEnd == std::string::npos)
    return strText.size();
  strValue = strText.substr(nOpen + 1, nEnd - nOpen - 1);
  return nEnd + strClose.size();
}

// Line ends survive so that Where still counts the right line after a comment of several lines.
void Blank(std::string& strCode, size_t nFrom, size_t nTo)
{
  for (size_t i = nFrom; i < nTo && i < strCode.size(); ++i)
    if (strCode[i] != '\n')
      strCode[i] = ' ';
}

TLexed Lex(const std::string& strText)
{
  // The copy is blanked while the scan reads the original, so blanking cannot affect what is
  // recognised next.
  TLexed tLexed{strText, {}};
  size_t nPos = 0;
  while (nPos < strText.size())
  {
    const char c = strText[nPos];
    const char cNext = nPos + 1 < strText.size() ? strText[nPos + 1] : '\0';
    if (c == '/' && cNext == '/')
    {
      // Without a further line end, find returns npos and min turns that into the end of the text.
      const size_t nEnd = std::min(strText.find('\n', nPos), strText.size());
      Blank(tLexed.strCode, nPos, nEnd);
      nPos = nEnd;
    }
    else if (c == '/' && cNext == '*')
    {
      const size_t nClose = strText.find("*/", nPos + 2);
      const size_t nEnd = nClose == std::string::npos ? strText.size() : nClose + 2;
      Blank(tLexed.strCode, nPos, nEnd);
      nPos = nEnd;
    }
    else if (c == '"')
    {
      std::string strValue;
      // An R right before the quote marks a raw string, in which a backslash is ordinary and a
      // quote need not be the end.
      const bool bRaw = nPos > 0 && strText[nPos - 1] == 'R';
      const size_t nEnd = bRaw ? SkipRaw(strText, nPos, strValue) : SkipQuoted(strText, nPos, '"', &strValue);
      tLexed.aLiterals.push_back({nPos, strValue});
      nPos = nEnd;
    }
    else if (c == '\'')
      nPos = SkipQuoted(strText, nPos, '\'', nullptr);
    else
      ++nPos;
  }
  return tLexed;
}

std::string Trim(const std::string& strText)
{
  const size_t nFirst = strText.find_first_not_of(" \t\r\n");
  if (nFirst == std::string::npos)
    return std::string();
  const size_t nLast = strText.find_last_not_of(" \t\r\n");
  return strText.substr(nFirst, nLast - nFirst + 1);
}

std::string Where(const std::string& strOrigin, const std::string& strCode, size_t nOffset)
{
  return strOrigin + ":" + std::to_string(1 + std::count(strCode.begin(), strCode.begin() + nOffset, '\n'));
}

// The arguments of the call whose opening parenthesis is at nOpen, split
// at the commas outside parentheses and literals; false when the call does
// not end.
bool SplitArguments(const std::string& strCode, size_t nOpen, std::vector<std::string>& aArgs, size_t& nClose)
{
  // Depth 1 means directly inside the call. A comma deeper down belongs to a nested call and stays
  // in the argument.
  int nDepth = 0;
  std::string strArg;
  for (size_t nPos = nOpen; nPos < strCode.size(); ++nPos)
  {
    const char c = strCode[nPos];
    if (c == '"' || c == '\'')
    {
      // The literal is copied whole, so a comma or parenthesis within it splits nothing. The
      // position is set one back because the loop advances it.
      const size_t nEnd = SkipQuoted(strCode, nPos, c, nullptr);
      strArg += strCode.substr(nPos, nEnd - nPos);
      nPos = nEnd - 1;
      continue;
    }
    if (c == '(')
    {
      // The call's own parenthesis is left out of the first argument; nested ones fall through and
      // are kept.
      if (nDepth++ == 0)
        continue;
    }
    else if (c == ')')
    {
      if (--nDepth == 0)
      {
        // An empty argument list still yields one empty argument, so the caller never gets zero
        // arguments from a complete call.
        aArgs.push_back(Trim(strArg));
        nClose = nPos;
        return true;
      }
    }
    else if (c == ',' && nDepth == 1)
    {
      aArgs.push_back(Trim(strArg));
      strArg.clear();
      continue;
    }
    strArg += c;
  }
  return false;
}

// "int nChapter", "const VCM::CString& strBook": the builder's own
// declaration or definition, not a call.
bool IsParameter(const std::string& strArg)
{
  // Needs a type, white space and then a name, which a literal, a number or a single constant does
  // not match.
  static const std::regex tParameter(R"(^(const\s+)?[A-Za-z_][\w:<>]*\s*[&*]*\s+[A-Za-z_]\w*$)");
  return std::regex_match(strArg, tParameter);
}

// "CHelpDefsHelper::USER_GUIDE" becomes "USER_GUIDE"; a name without a colon is returned as it is.
std::string LastName(const std::string& strName)
{
  const size_t nColon = strName.rfind(':');
  return nColon == std::string::npos ? strName : strName.substr(nColon + 1);
}

bool IsName(const std::string& strArg)
{
  // Also the guard for FindConstant, which puts a name into a pattern without escaping it.
  static const std::regex tName(R"(^[A-Za-z_][\w]*(::[A-Za-z_]\w*)*$)");
  return std::regex_match(strArg, tName);
}

// The value a constant of the texts is given: "NAME = 4", "NAME[] = L\"#x\"".
bool FindConstant(const std::string& strName, const std::string& strValuePattern, const std::string& strCode,
                  const std::string& strConstants, std::string& strValue)
{
  // The optional brackets are group 1, so strValuePattern has to bring exactly one group for the
  // value to be group 2. A comparison "NAME == 4" does not match, since the second '=' is no
  // value.
  const std::regex tDefinition("\\b" + strName + R"(\s*(\[\s*\])?\s*=\s*)" + strValuePattern);
  // The source's own text goes first, so its definition wins over one of the same name in the
  // header. Within a text the first match counts.
  for (const std::string* pText : {&strCode, &strConstants})
  {
    std::smatch tMatch;
    if (std::regex_search(*pText, tMatch, tDefinition))
    {
      strValue = tMatch[2];
      return true;
    }
  }
  return false;
}

// The numbers an argument can stand for: a number, a constant of the file,
// or a choice "cond ? a : b" of those.
bool ReadNumbers(const std::string& strArg, const std::string& strCode, const std::string& strConstants,
                 std::vector<int>& aNumbers)
{
  const size_t nQuestion = strArg.find('?');
  if (nQuestion != std::string::npos)
  {
    // Looks for the colon of the choice and passes over both colons of a "::". In "b ? A::X : 7"
    // the third colon is the one that splits.
    size_t nColon = nQuestion;
    do
      nColon = strArg.find(':', nColon + 1);
    while (nColon != std::string::npos && nColon + 1 < strArg.size() &&
           (strArg[nColon + 1] == ':' || strArg[nColon - 1] == ':'));
    if (nColon == std::string::npos)
      return false;
    // Both branches have to be readable. Recursion handles a chain: "a ? 1 : b ? 2 : 3" splits
    // into "1" and "b ? 2 : 3" and yields 1, 2 and 3.
    return ReadNumbers(Trim(strArg.substr(nQuestion + 1, nColon - nQuestion - 1)), strCode, strConstants, aNumbers) &&
           ReadNumbers(Trim(strArg.substr(nColon + 1)), strCode, strConstants, aNumbers);
  }
  static const std::regex tNumber(R"(^\d+$)");
  if (std::regex_match(strArg, tNumber))
  {
    aNumbers.push_back(std::stoi(strArg));
    return true;
  }
  std::string strValue;
  // The word boundary after the digits rejects values such as 4u or 0x10, which then count as
  // unreadable instead of being read in part.
  if (!IsName(strArg) || !FindConstant(LastName(strArg), R"((\d+)\b)", strCode, strConstants, strValue))
    return false;
  aNumbers.push_back(std::stoi(strValue));
  return true;
}

// An anchor argument: a literal, an empty string made any usual way, or a
// text constant of the file.
bool ReadAnchor(const std::string& strArg, const std::string& strCode, const std::string& strConstants,
                std::string& strAnchor)
{
  static const std::regex tEmpty(R"(^(L?""|wxEmptyString|([\w:]*::)?(CString|wxString)\s*\(\s*\))$)");
  // Group 4 is the text between the quotes; the groups before it belong to an optional string
  // constructor around the literal. The raw string has a delimiter of its own because the pattern
  // contains )" itself.
  static const std::regex tLiteral(R"re(^(([\w:]*::)?(CString|wxString)\s*\(\s*)?L?"([^"]*)"\s*\)?$)re");
  std::smatch tMatch;
  if (std::regex_match(strArg, tEmpty))
  {
    strAnchor.clear();
    return true;
  }
  if (std::regex_match(strArg, tMatch, tLiteral))
  {
    strAnchor = tMatch[4];
    return true;
  }
  // A call such as Anchor() is no name, so it ends here as unreadable.
  return IsName(strArg) && FindConstant(LastName(strArg), R"re(L?"([^"]*)")re", strCode, strConstants, strAnchor);
}

bool IsPageName(const std::string& strText)
{
  // Chapter and section take two digits: ch05.html and ch07s03.html#a match, ch5.html does not.
  static const std::regex tPage(R"(^ch\d{2}(s\d{2})?\.html(#[\w.-]*)?$)");
  return std::regex_match(strText, tPage);
}

std::string ReadFile(const std::filesystem::path& tPath)
{
  // A file that cannot be opened gives an empty text, not an error.
  std::ifstream tFile(tPath, std::ios::binary);
  std::ostringstream tText;
  tText << tFile.rdbuf();
  return tText.str();
}

} // namespace

CHelpIdScanner::CHelpIdScanner(std::map<std::string, std::string> mapBooks) : m_mapBooks(std::move(mapBooks)) {}

std::string CHelpIdScanner::WithoutComments(const std::string& strText)
{
  return Lex(strText).strCode;
}

void CHelpIdScanner::Scan(const std::string& strText, const std::string& strOrigin, const std::string& strConstants,
                          THelpIdScan& tScan) const
{
  // The literal search gets the original text because it does its own lexing; the other two get
  // the blanked copy. Offsets agree in both, so all reported lines do too.
  ScanLiterals(strText, strOrigin, tScan);
  const std::string strCode = WithoutComments(strText);
  ScanBookJoins(strCode, strOrigin, tScan);
  // The constants are blanked as well, so a definition that is commented out is not found.
  ScanCalls(strCode, strOrigin, WithoutComments(strConstants), tScan);
}

// A literal that is a whole location: a known book and a page, any book
// name followed by a page name (a misspelt book is caught), or a page of
// the user guide alone.
void CHelpIdScanner::ScanLiterals(const std::string& strText, const std::string& strOrigin, THelpIdScan& tScan) const
{
  const TLexed tLexed = Lex(strText);
  for (const TLiteral& tLiteral : tLexed.aLiterals)
  {
    const std::string& strValue = tLiteral.strValue;
    const size_t nColon = strValue.find(':');
    bool bLocation = IsPageName(strValue);
    // A '%' marks a format string, whose page is not known until it is filled in.
    if (!bLocation && nColon != std::string::npos && strValue.find('%') == std::string::npos)
    {
      const std::string strBook = strValue.substr(0, nColon);
      const bool bKnownBook = std::any_of(m_mapBooks.begin(), m_mapBooks.end(),
                                          [&](const auto& tBook) { return tBook.second == strBook; });
      static const std::regex tBookName(R"(^[\w-]+$)");
      // After a known book anything may follow, even nothing, as "kolvex-user-guide:" opens the
      // contents. An unknown book needs a page name after it, which keeps ordinary text such as
      // "plain text: ch" out.
      bLocation = bKnownBook || (std::regex_match(strBook, tBookName) && IsPageName(strValue.substr(nColon + 1)));
    }
    if (bLocation)
      tScan.aIds.push_back({strValue, Where(strOrigin, strText, tLiteral.nOffset)});
  }
}

// A book constant joined to a literal: ADMIN_GUIDE + L":".
void CHelpIdScanner::ScanBookJoins(const std::string& strCode, const std::string& strOrigin, THelpIdScan& tScan) const
{
  for (const auto& tBook : m_mapBooks)
  {
    // A join names the constant; most sources do not, and searching them
    // with the pattern took most of the scan.
    if (strCode.find(tBook.first) == std::string::npos)
      continue;
    // The optional parenthesis allows for a constant wrapped in a string constructor:
    // "CString(ADMIN_GUIDE) + L":"" gives the book's name followed by a colon.
    const std::regex tJoin("\\b" + tBook.first + R"re(\b\s*\)?\s*\+\s*L?"([^"]*)")re");
    for (auto it = std::sregex_iterator(strCode.begin(), strCode.end(), tJoin); it != std::sregex_iterator(); ++it)
      tScan.aIds.push_back({tBook.second + (*it)[1].str(), Where(strOrigin, strCode, it->position())});
  }
}

void CHelpIdScanner::ScanCalls(const std::string& strCode, const std::string& strOrigin,
                               const std::string& strConstants, THelpIdScan& tScan) const
{
  // Only a source that names the builder can call it (see the joins).
  if (strCode.find(BUILDER) == std::string::npos)
    return;
  // The match ends on the opening parenthesis, so its last character is the offset SplitArguments
  // needs.
  const std::regex tCall(std::string("\\b") + BUILDER + R"(\s*\()");
  for (auto it = std::sregex_iterator(strCode.begin(), strCode.end(), tCall); it != std::sregex_iterator(); ++it)
  {
    const size_t nStart = it->position();
    const std::string strWhere = Where(strOrigin, strCode, nStart);
    std::vector<std::string> aArgs;
    size_t nClose = 0;
    if (!SplitArguments(strCode, nStart + it->length() - 1, aArgs, nClose))
    {
      tScan.aUnreadable.push_back(strWhere + ": a call that does not end");
      continue;
    }
    // One argument that reads as a typed parameter is enough to take the whole as a declaration,
    // which is skipped without a report.
    if (std::any_of(aArgs.begin(), aArgs.end(), IsParameter))
      continue;
    std::string strBook, strAnchor;
    std::vector<int> aChapters, aSections;
    // The count is tested first, as the conditions after it index the arguments. The first
    // argument that cannot be read makes the whole call unreadable.
    if (aArgs.size() != 4 || !ReadBook(aArgs[0], strBook) || !ReadNumbers(aArgs[1], strCode, strConstants, aChapters) ||
        !ReadNumbers(aArgs[2], strCode, strConstants, aSections) ||
        !ReadAnchor(aArgs[3], strCode, strConstants, strAnchor))
    {
      tScan.aUnreadable.push_back(strWhere + ": " + strCode.substr(nStart, nClose + 1 - nStart));
      continue;
    }
    // Every chapter is combined with every section: chapter 1 with the choice of 2 or 7 gives two
    // locations at the same place. The client's own builder forms them, so they match what the
    // client asks for at run time.
    for (int nChapter : aChapters)
      for (int nSection : aSections)
        tScan.aIds.push_back(
          {CHelpDefsHelper::GetRealHelpFilePath(VCM::CString(wxString::FromUTF8(strBook)), nChapter, nSection,
                                                VCM::CString(wxString::FromUTF8(strAnchor)))
             .utf8_string(),
           strWhere});
  }
}

// A literal is accepted whether or not the book is known, so a misspelt one goes on to the result
// and can be found out there. A constant has to be a key of m_mapBooks.
bool CHelpIdScanner::ReadBook(const std::string& strArgument, std::string& strBook) const
{
  static const std::regex tLiteral(R"re(^(([\w:]*::)?(CString|wxString)\s*\(\s*)?L?"([^"]*)"\s*\)?$)re");
  std::smatch tMatch;
  if (std::regex_match(strArgument, tMatch, tLiteral))
  {
    strBook = tMatch[4];
    return true;
  }
  const auto itBook = IsName(strArgument) ? m_mapBooks.find(LastName(strArgument)) : m_mapBooks.end();
  if (itBook == m_mapBooks.end())
    return false;
  strBook = itBook->second;
  return true;
}

THelpIdScan CHelpIdScanner::ScanTree(const std::string& strRoot) const
{
  THelpIdScan tScan;
  const std::vector<std::string> aExtensions = {".cpp", ".cc", ".cxx", ".h", ".hpp", ".inl"};
  std::vector<std::filesystem::path> aFiles;
  for (const auto& tEntry : std::filesystem::recursive_directory_iterator(strRoot))
    if (tEntry.is_regular_file() && std::find(aExtensions.begin(), aExtensions.end(),
                                              tEntry.path().extension().string()) != aExtensions.end())
      aFiles.push_back(tEntry.path());
  // The directory iterator promises no order; sorting keeps the results the same from run to run.
  std::sort(aFiles.begin(), aFiles.end());
  for (const std::filesystem::path& tPath : aFiles)
  {
    std::filesystem::path tHeader = tPath;
    // For vwx/X.cpp the constants come from vwx/X.h. A .h file would be its own partner, so it
    // gets none and is searched by itself.
    tHeader.replace_extension(".h");
    const std::string strConstants = tHeader != tPath && std::filesystem::exists(tHeader) ? ReadFile(tHeader) : "";
    // Origins are relative to the root, so reports do not depend on where the tree lies.
    Scan(ReadFile(tPath), std::filesystem::relative(tPath, strRoot).string(), strConstants, tScan);
  }
  return tScan;
}

} // namespace TEST
} // namespace KOLVEX
