// Loading and saving in the text editor: the encoding, byte-order mark and
// line ends a file was read with come back on saving, a NUL is text like
// any other, a save replaces the file whole (mode kept, an earlier reader
// undisturbed, a link kept) and a save that fails leaves the file, the
// text and its modified state as they were.

#include "StreamBytes.h"
#include "TextEditorFixture.h"
#include "VDBMIMERecord.h"
#include "VFHMemReadStream.h"
#include "VFHReadException.h"
#include "VWXTextEditorCtrl.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

namespace KOLVEX {
namespace {

using TEST::ReadBytes;
using VWX::CTextEditorCtrl;

const char NO_ATTRIBUTES[] = "Failed to save changes. Unable to get file write attributes.";
const char READ_ONLY[] = "File is Readonly. Make file writable before saving.";

class TextEditorSaveTest : public TEST::CTextEditorFixture
{
protected:
  // Each call makes a new editor, so the one returned before must not be used again. Boxes() is
  // not reset by it.
  CTextEditorCtrl* Open(const wxString& strPath, VFH::TEncoding eEncoding)
  {
    CTextEditorCtrl* pEditor = MakeEditor();
    pEditor->Populate(strPath, eEncoding, true, false, VRO::shDetect);
    return pEditor;
  }
  // Only the permission bits are kept, so the result compares with values such as 0640. A file
  // that cannot be read by stat gives 0.
  static mode_t Mode(const wxString& strPath)
  {
    struct stat tInfo;
    return ::stat(strPath.utf8_str(), &tInfo) == 0 ? tInfo.st_mode & 07777 : 0;
  }
};

// A stream that delivers wide text and then fails.
class CFailingStream : public VFH::CReadStream
{
public:
  explicit CFailingStream(size_t nChars) : m_nLeft(nChars) { SetEncoding(VFH::encUTF8, VFH::encWide); }
  unsigned int Read(void* pBuffer, unsigned int nSize, bool) override
  {
    // The error comes on the call after the last character, so everything delivered has already
    // reached the reader.
    if (m_nLeft == 0)
      throw VFH::EReadException(VCM::CString(L"the disk went away"));
    // nSize counts bytes and m_nLeft characters, hence the division here and the multiplication in
    // the value returned.
    const size_t nChars = std::min<size_t>(m_nLeft, nSize / sizeof(wchar_t));
    std::fill_n(static_cast<wchar_t*>(pBuffer), nChars, L'a');
    m_nLeft -= nChars;
    return static_cast<unsigned int>(nChars * sizeof(wchar_t));
  }
  bool DeliversWide() const override { return true; }

private:
  size_t m_nLeft;
};

TEST_F(TextEditorSaveTest, EncodingMarkAndLineEndsComeBackOnSaving)
{
  // Texts with NUL bytes need their length given, or the string would end at the first one: 18 is
  // a mark of 2 bytes and 8 characters of 2. Some literals are split after \xFE or \xBF, since a
  // following "a" would be read as one more hex digit.
  const struct
  {
    const char* pszName;
    std::string strBytes;
    std::string strTyped;
    std::string strSaved;
    int nChars;
  } aCases[] = {
    {"UTF-16 BE with mark", std::string("\xFE\xFF\0a\0b\0\r\0\n\0c\0d\0\r\0\n", 18), "X",
     std::string("\xFE\xFF\0X\0a\0b\0\r\0\n\0c\0d\0\r\0\n", 20), 6},
    {"UTF-16 LE with mark", std::string("\xFF\xFE" "a\0b\0\r\0\n\0c\0d\0\r\0\n\0", 18), "X",
     std::string("\xFF\xFEX\0a\0b\0\r\0\n\0c\0d\0\r\0\n\0", 20), 6},
    {"UTF-8 LF", "ab\ncd\n", "X", "Xab\ncd\n", 6},
    {"UTF-8 mark CR LF", "\xEF\xBB\xBF" "ab\r\n", "X", "\xEF\xBB\xBFXab\r\n", 3},
    {"Latin-1", "caf\xE9\n", "", "caf\xE9\n", 5},
    {"NUL", std::string("a\0b\n", 4), "", std::string("a\0b\n", 4), 4},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    const wxString strPath = File("f.txt", tCase.strBytes);
    CTextEditorCtrl* pEditor = Open(strPath, VFH::encAutoDetect);
    // CR LF is read as LF and written back as CR LF.
    const wxCharBuffer tRaw = pEditor->GetTextRaw();
    // GetLength counts UTF-8 bytes, so the text is decoded to count characters: "caf\xE9\n" takes
    // 6 bytes in the editor but has 5 characters. Each CR LF counts as one, so the UTF-16 rows
    // give 6 and not 8. Passing the length lets the NUL row through whole.
    EXPECT_EQ(wxString::FromUTF8(tRaw.data(), static_cast<size_t>(pEditor->GetLength())).length(),
              static_cast<size_t>(tCase.nChars));
    EXPECT_FALSE(pEditor->GetReadOnly());
    EXPECT_FALSE(pEditor->IsModified());
    // Loading must not be a step to undo, or Ctrl+Z in a fresh editor would empty it.
    EXPECT_FALSE(pEditor->CanUndo());
    // The mark is not part of the text, so an insertion at 0 lands behind it: EF BB BF, then X.
    // The rows with nothing to type check that an unchanged text is written back byte for byte.
    pEditor->InsertText(0, wxString::FromUTF8(tCase.strTyped));
    ASSERT_TRUE(pEditor->SaveFile());
    EXPECT_EQ(ReadBytes(strPath), tCase.strSaved);
    EXPECT_FALSE(pEditor->IsModified());
  }
  EXPECT_TRUE(Boxes().empty());
  // The detected encodings.
  Open(File("l.txt", "caf\xE9\n"), VFH::encAutoDetect);
  // E9 followed by a line end is not valid UTF-8, so the detection falls to Latin-1.
  EXPECT_EQ(m_pEditor->GetEncoding(), VFH::encLatin1);
  EXPECT_EQ(m_pEditor->GetEOLMode(), wxSTC_EOL_LF);
  Open(File("w.txt", std::string("\xFF\xFE" "a\0\r\0\n\0", 8)), VFH::encAutoDetect);
  EXPECT_EQ(m_pEditor->GetEncoding(), VFH::encUTF16);
  EXPECT_EQ(m_pEditor->GetEOLMode(), wxSTC_EOL_CRLF);
}

TEST_F(TextEditorSaveTest, ASaveKeepsTheModeAndReplacesTheFileWhole)
{
  const wxString strPath = File("a.txt", "old\n");
  ASSERT_EQ(::chmod(strPath.utf8_str(), 0640), 0);
  CTextEditorCtrl* pEditor = Open(strPath, VFH::encUTF8);
  // The reader is opened before the save and read after it. It still sees "old\n", which holds
  // only if the save puts a new file in place instead of writing into the one that is open.
  std::ifstream tReader(strPath.utf8_str().data(), std::ios::binary);
  pEditor->AppendText(L"new\n");
  ASSERT_TRUE(pEditor->SaveFile());
  EXPECT_EQ(ReadBytes(strPath), "old\nnew\n");
  EXPECT_EQ(Mode(strPath), 0640u);
  const std::string strSeen((std::istreambuf_iterator<char>(tReader)), std::istreambuf_iterator<char>());
  EXPECT_EQ(strSeen, "old\n");
  // Nothing but the file itself remains, so no temporary file is left behind.
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"a.txt"});

  const wxString strTarget = File("target.txt", "t\n");
  ASSERT_EQ(::symlink("target.txt", Path("link.txt").utf8_str()), 0);
  pEditor = Open(Path("link.txt"), VFH::encUTF8);
  pEditor->AppendText(L"u\n");
  ASSERT_TRUE(pEditor->SaveFile());
  struct stat tInfo;
  // lstat looks at the link itself; stat would follow it. The link must still be a link, and the
  // new bytes must be in its target.
  ASSERT_EQ(::lstat(Path("link.txt").utf8_str(), &tInfo), 0);
  EXPECT_TRUE(S_ISLNK(tInfo.st_mode));
  EXPECT_EQ(ReadBytes(strTarget), "t\nu\n");
}

TEST_F(TextEditorSaveTest, ACharacterTheEncodingCannotHoldFailsTheSave)
{
  const wxString strPath = File("latin.txt", "caf\xE9\n");
  CTextEditorCtrl* pEditor = Open(strPath, VFH::encLatin1);
  // The euro sign has no place in ISO 8859-1. The save must fail as a whole, without a substitute
  // character or a shortened file, and the text stays modified so that the edits are not taken for
  // saved.
  pEditor->InsertText(0, L"\x20AC");
  AnswerBox(wxID_OK);
  EXPECT_FALSE(pEditor->SaveFile());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].strText,
            "Caught exception whilst saving file (the character U+20AC cannot be written in ISO 8859-1)");
  EXPECT_EQ(ReadBytes(strPath), "caf\xE9\n");
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"latin.txt"});
  EXPECT_TRUE(pEditor->IsModified());
}

TEST_F(TextEditorSaveTest, AFileSizeLimitFailsTheSaveAndLeavesTheOriginal)
{
  const wxString strPath = File("big.txt", "small\n");
  CTextEditorCtrl* pEditor = Open(strPath, VFH::encUTF8);
  // One byte each in UTF-8: with "small\n" that makes 300006 bytes, well over the limit of 100000.
  pEditor->AppendText(wxString(L'x', 300000));
  rlimit tOld;
  ::getrlimit(RLIMIT_FSIZE, &tOld);
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
  // editor can report.
  void (*pfnOld)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tLimit = tOld;
  // Only the soft limit is lowered, so the old value can be set again without privileges.
  tLimit.rlim_cur = 100000;
  ::setrlimit(RLIMIT_FSIZE, &tLimit);
  AnswerBox(wxID_OK);
  // The result is kept and checked later, so the limit and the signal handler are restored before
  // any assertion can leave the test.
  const bool bSaved = pEditor->SaveFile();
  ::setrlimit(RLIMIT_FSIZE, &tOld);
  std::signal(SIGXFSZ, pfnOld);
  EXPECT_FALSE(bSaved);
  ASSERT_EQ(Boxes().size(), 1u);
  // Only the beginning is compared; rfind with position 0 tests for a prefix. What follows in the
  // brackets is printed if it does not match.
  EXPECT_EQ(Boxes()[0].strText.rfind("Caught exception whilst saving file (", 0), 0u) << Boxes()[0].strText;
  EXPECT_EQ(ReadBytes(strPath), "small\n");
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"big.txt"});
  EXPECT_TRUE(pEditor->IsModified());
}

TEST_F(TextEditorSaveTest, SaveFailuresLeaveTheFileAndTheText)
{
  const wxString strPath = File("ro.txt", "keep\n");
  CTextEditorCtrl* pEditor = Open(strPath, VFH::encUTF8);
  pEditor->AppendText(L"more");
  // The mode changes after the file was opened for editing, so the editor still accepts text and
  // the save itself has to notice.
  ASSERT_EQ(::chmod(strPath.utf8_str(), 0444), 0);
  AnswerBox(wxID_OK);
  EXPECT_FALSE(pEditor->SaveFile());
  EXPECT_EQ(ReadBytes(strPath), "keep\n");
  EXPECT_TRUE(pEditor->IsModified());
  EXPECT_EQ(pEditor->GetText(), L"keep\nmore");

  // A file that does not exist opens as an empty text, and saving it fails without creating the
  // file.
  pEditor = Open(Path("missing.txt"), VFH::encUTF8);
  EXPECT_EQ(pEditor->GetLength(), 0);
  AnswerBox(wxID_OK);
  EXPECT_FALSE(pEditor->SaveFile());
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].strText, READ_ONLY);
  EXPECT_EQ(Boxes()[1].strText, NO_ATTRIBUTES);
  EXPECT_FALSE(wxFileExists(Path("missing.txt")));

  pEditor = MakeEditor();
  pEditor->PopulateFromString(L"from memory", L"a.txt", true);
  pEditor->AppendText(L"!");
  // A text filled from a string has no file behind it: saving succeeds, shows no box and writes
  // nothing.
  EXPECT_TRUE(pEditor->SaveFile());
  EXPECT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"ro.txt"});
}

// Without a file behind it there is nowhere to save edits to.
TEST_F(TextEditorSaveTest, AStreamWithoutASavePathIsReadOnly)
{
  const std::string strText = "streamed\n";
  VFH::CMemReadStream tStream(strText.data(), strText.size(), false);
  VDB::TMIMERecord tType;
  tType.Type = L"text/plain";
  CTextEditorCtrl* pEditor = MakeEditor();
  pEditor->Populate(nullptr, &tStream, L"a.txt", VCM::CString(), L"a.txt", tType, true,
                    VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
  EXPECT_EQ(pEditor->GetText(), L"streamed\n");
  EXPECT_TRUE(pEditor->GetReadOnly());
  EXPECT_FALSE(pEditor->IsEditAllowed());
  // True only says that the key was sent. The text stays as it was and no question is asked,
  // unlike for a read-only file on disk.
  ASSERT_TRUE(Type('x'));
  EXPECT_EQ(pEditor->GetText(), L"streamed\n");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TextEditorSaveTest, AReadErrorKeepsWhatWasReadAndIsLogged)
{
  CFailingStream tStream(10 * 1024);
  CTextEditorCtrl* pEditor = MakeEditor();
  pEditor->DoPopulate(&tStream, VFH::encUTF8, false, false);
  // Each 'a' is one byte in UTF-8, so the length in bytes equals the 10240 characters delivered
  // before the error. The exception ends in the log and does not reach the caller.
  EXPECT_EQ(pEditor->GetLength(), 10 * 1024);
  EXPECT_FALSE(tStream.IsTextMode());
  ASSERT_EQ(m_pLog->GetErrors().size(), 1u);
  EXPECT_EQ(m_pLog->GetErrors()[0], "Exception handled whilst reading file (the disk went away)");
}

TEST_F(TextEditorSaveTest, XmlIsFormattedWhenAskedAndShownRawWhenItDoesNotParse)
{
  const std::string strGood = "<a><b/></a>";
  VFH::CMemReadStream tGood(strGood.data(), strGood.size(), false);
  tGood.SetEncoding(VFH::encUTF8, VFH::encWide);
  CTextEditorCtrl* pEditor = MakeEditor();
  // The last argument asks for formatting, the one before it says whether the text is editable.
  // The formatted text counts as freshly loaded: not modified, nothing to undo.
  pEditor->DoPopulate(&tGood, VFH::encUTF8, false, true);
  EXPECT_EQ(pEditor->GetText(), L"<a>\n  <b/>\n</a>\n");
  EXPECT_FALSE(pEditor->CanUndo());
  EXPECT_FALSE(pEditor->IsModified());

  const std::string strBad = "<a><b></a>";
  VFH::CMemReadStream tBad(strBad.data(), strBad.size(), false);
  tBad.SetEncoding(VFH::encUTF8, VFH::encWide);
  // The same editor is filled again, so the raw text must replace the formatted one completely.
  pEditor->DoPopulate(&tBad, VFH::encUTF8, false, true);
  EXPECT_EQ(pEditor->GetText(), L"<a><b></a>");
  EXPECT_EQ(m_pMessages->Infos(),
            std::vector<std::string>{"Failed to parse xml. Reverting to displaying unformatted file content."});
  // Editable texts are never reformatted.
  VFH::CMemReadStream tEditable(strGood.data(), strGood.size(), false);
  tEditable.SetEncoding(VFH::encUTF8, VFH::encWide);
  // Editable and formatting are both asked for, and editable wins: a reformatted text would change
  // the file at the next save.
  pEditor->DoPopulate(&tEditable, VFH::encUTF8, true, true);
  EXPECT_EQ(pEditor->GetText(), L"<a><b/></a>");
}

} // namespace
} // namespace KOLVEX
