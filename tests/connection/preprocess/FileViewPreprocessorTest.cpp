// The file view preparation in-process: what is shown, what is converted,
// which streams are whose, and the faults it must survive.

#include "ChildProcess.h"
#include "FakeProxy.h"
#include "StreamBytes.h"
#include "TempDir.h"
#include "VCMTempFilePath.h"
#include "VDBMIMERecord.h"
#include "VFHFileReadStream.h"
#include "VFHMemReadStream.h"
#include "VFHTextCodec.h"
#include "VRMFileViewPreprocessor.h"
#include "VRMPreprocessCommand.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

using namespace KOLVEX;

namespace {

const std::string SCRIPTS = KVX_PREPROCESS_SCRIPTS;

VDB::TMIMERecord Type(const wchar_t* pszFlags)
{
  VDB::TMIMERecord type;
  type.Type = L"text/plain";
  type.Flags = pszFlags;
  return type;
}

// What a text view would read: wide characters, or UTF-8 when the stream
// offers it, as UTF-8.
std::string Shown(VFH::CReadStream& stream)
{
  const bool bUTF8 = stream.DeliverUTF8();
  const bool bWide = !bUTF8 && stream.DeliversWide();
  const std::string strBytes = TEST::Drain(stream);
  if (!bWide)
    return strBytes;
  std::string strText;
  const std::wstring strWide = TEST::AsWide(strBytes);
  VFH::CTextCodec::Encode(strWide.data(), strWide.size(), VFH::encUTF8, strText);
  return strText;
}

std::string Command(const char* pszScript, const std::string& strMore = std::string())
{
  return SCRIPTS + "/" + pszScript + " %1 %2" + strMore;
}

// One call's results; the output is deleted when the call made it.
struct TRun
{
  bool bResult = false;
  bool bConverted = false;
  VFH::CReadStream* pOutput = nullptr;
  std::unique_ptr<VFH::CReadStream> pMade;
  std::string strShown;
};

class FileViewPreprocessorTest : public ::testing::Test
{
protected:
  void SetUp() override { VCM::CTempFilePath::SetDefaultDirectory(wxString::FromUTF8(m_tTemp.GetPath())); }
  void TearDown() override
  {
    VCM::CTempFilePath::SetDefaultDirectory(VCM::CString());
    VRM::CPreprocessCommand::SetTimeLimit(120);
  }

  TRun Run(VFH::CReadStream* pInput, const std::string& strPath, const VDB::TMIMERecord& type,
           const std::string& strCommand = std::string())
  {
    TRun run;
    run.bResult = VRM::CFileViewPreprocessor(&m_tProxy).Preprocess(
      pInput, VCM::CString(wxString::FromUTF8(strPath)), type, type.IsBinary(),
      VCM::CString(wxString::FromUTF8(strCommand)), run.pOutput, run.bConverted);
    if (run.pOutput != pInput)
      run.pMade.reset(run.pOutput);
    if (run.pOutput != nullptr)
      run.strShown = Shown(*run.pOutput);
    return run;
  }
  std::string File(const std::string& strName, const std::string& strBytes)
  {
    TEST::WriteBytes(m_tFiles.File(strName), strBytes);
    return m_tFiles.GetPath() + "/" + strName;
  }

  TEST::CTempDir m_tFiles;
  TEST::CTempDir m_tTemp;
  TEST::CFakeProxy m_tProxy;
};

TEST_F(FileViewPreprocessorTest, SymbolicLinksShowTheirTargetWhole)
{
  File("target.txt", "the target\n");
  const std::string strLink = m_tFiles.GetPath() + "/link";
  ASSERT_EQ(::symlink("target.txt", strLink.c_str()), 0);
  TRun run = Run(nullptr, strLink, Type(L"s"));
  EXPECT_TRUE(run.bResult);
  EXPECT_EQ(run.strShown, "Symbolic link: target.txt");
  EXPECT_TRUE(run.bConverted) << "a description, not the file: never saved through the link";

  // Past the 511 bytes a fixed buffer would take; the target must exist,
  // since the path is opened first.
  const std::string strDirs = std::string(200, 'd') + "/" + std::string(200, 'e') + "/" + std::string(190, 'f');
  std::filesystem::create_directories(m_tFiles.GetPath() + "/" + strDirs);
  const std::string strLong = strDirs + "/target.txt";
  File(strLong, "long");
  const std::string strLongLink = m_tFiles.GetPath() + "/long";
  ASSERT_EQ(::symlink(strLong.c_str(), strLongLink.c_str()), 0);
  EXPECT_EQ(Run(nullptr, strLongLink, Type(L"s")).strShown, "Symbolic link: " + strLong);

  // A caller's file stream is a file too; the caller's stream stays.
  VFH::CFileReadStream file;
  ASSERT_TRUE(file.Open(wxString::FromUTF8(strLink), VFH::CFileReadStream::OPEN_TEXT_ENCODED));
  TRun fromStream = Run(&file, strLink, Type(L"s"));
  EXPECT_EQ(fromStream.strShown, "Symbolic link: target.txt");
  EXPECT_NE(fromStream.pOutput, &file);
  EXPECT_EQ(TEST::Drain(file), "the target\n") << "the caller's stream is rewound and kept";
  EXPECT_TRUE(m_tProxy.m_aWarnings.empty());
}

TEST_F(FileViewPreprocessorTest, ACallersStreamComesBackRewoundAndIsShownWhole)
{
  const std::string strText = "first line\nsecond line\n";
  VFH::CMemReadStream stream(strText.data(), strText.size(), false);
  stream.SetEncoding(VFH::encUTF8, VFH::encWide);
  char aHalf[8];
  ASSERT_EQ(stream.Read(aHalf, sizeof(aHalf), true), sizeof(aHalf));
  TRun run = Run(&stream, "any.txt", Type(L"u"));
  EXPECT_TRUE(run.bResult);
  EXPECT_EQ(run.pOutput, &stream);
  EXPECT_FALSE(run.bConverted);
  EXPECT_EQ(run.strShown, strText);

  // The same for a dump: all of the caller's bytes.
  VFH::CMemReadStream bytes("0123456789", 10, false);
  ASSERT_EQ(bytes.Read(aHalf, 5, true), 5u);
  TRun dump = Run(&bytes, "any.bin", Type(L"b"));
  EXPECT_EQ(dump.strShown, "00000000: 30 31 32 33 34 35 36 37 38 39" + std::string(20, ' ') + "0123456789\r\n");
  EXPECT_EQ(TEST::Drain(bytes), "0123456789");
}

// The command gets the stored bytes of a caller's stream, in their own
// encoding, never the path the caller names.
TEST_F(FileViewPreprocessorTest, AStreamIsCopiedForTheCommandAsItsStoredBytes)
{
  const std::string strOther = File("other.txt", "xyz\n");
  const std::string strUTF16("\xFF\xFE" "a\0b\0\n\0c\0d\0", 12);
  VFH::CMemReadStream stream(strUTF16.data(), strUTF16.size(), false);
  stream.SetEncoding(VFH::encUTF16, VFH::encWide);
  TRun run = Run(&stream, strOther, Type(L"U"), Command("pp-upper.sh"));
  EXPECT_TRUE(run.bResult);
  EXPECT_TRUE(run.bConverted);
  EXPECT_EQ(run.strShown, "AB\nCD");
  EXPECT_TRUE(m_tProxy.m_aWarnings.empty());

  // A link's description is converted like any other stream.
  File("t", "x");
  const std::string strLink = m_tFiles.GetPath() + "/l";
  ASSERT_EQ(::symlink("t", strLink.c_str()), 0);
  EXPECT_EQ(Run(nullptr, strLink, Type(L"s"), Command("pp-upper.sh")).strShown, "SYMBOLIC LINK: T");
}

TEST_F(FileViewPreprocessorTest, FailuresKeepWhatWasShown)
{
  struct TCase
  {
    const char* pszName;
    std::string strCommand;
    bool bWarning;
  };
  const TCase aCases[] = {
    {"exit code 1", Command("pp-fail.sh"), true},
    {"no output file", "/bin/true %1 %2", false},
    {"no such program", m_tFiles.GetPath() + "/no-such-program %1 %2", true},
    {"killed by a signal", "/bin/sh -c \"kill -9 $$\" %1 %2", true},
  };
  const std::string strPath = File("in.txt", "keep me\n");
  for (const TCase& c : aCases)
  {
    m_tProxy.m_aWarnings.clear();
    TRun run = Run(nullptr, strPath, Type(L"u"), c.strCommand);
    EXPECT_FALSE(run.bResult) << c.pszName;
    EXPECT_FALSE(run.bConverted) << c.pszName;
    EXPECT_EQ(run.strShown, "keep me\n") << c.pszName;
    EXPECT_EQ(m_tProxy.m_aWarnings.size(), c.bWarning ? 1u : 0u) << c.pszName;
  }
  // The line shows the arguments as run, one with a blank in quotes.
  m_tProxy.m_aWarnings.clear();
  const std::string strBlank = File("with blank.txt", "x");
  Run(nullptr, strBlank, Type(L"u"), Command("pp-fail.sh"));
  ASSERT_EQ(m_tProxy.m_aWarnings.size(), 1u);
  const std::string strWarning = m_tProxy.m_aWarnings[0].ToUTF8String();
  EXPECT_EQ(strWarning.rfind("Failed to perform '" + SCRIPTS + "/pp-fail.sh \"" + strBlank + "\" " + m_tTemp.GetPath() +
                               "/",
                             0),
            0u)
    << strWarning;
  EXPECT_NE(strWarning.find("'. Unable to preprocess input"), std::string::npos) << strWarning;
}

// A temporary directory that cannot take a file: the command would convert
// nothing, so it does not run at all.
TEST_F(FileViewPreprocessorTest, TheCommandDoesNotRunWhenItsInputCannotBeCopied)
{
  const std::string strBlocked = File("blocked", "a regular file");
  VCM::CTempFilePath::SetDefaultDirectory(wxString::FromUTF8(strBlocked));
  const std::string strPidFile = m_tFiles.GetPath() + "/pid";
  const std::string strText = "abc\n";
  VFH::CMemReadStream stream(strText.data(), strText.size(), false);
  stream.SetEncoding(VFH::encUTF8, VFH::encWide);
  TRun run = Run(&stream, "", Type(L"u"), Command("pp-sleep.sh", " " + strPidFile));
  EXPECT_FALSE(run.bResult);
  EXPECT_EQ(run.pOutput, &stream);
  EXPECT_EQ(run.strShown, strText);
  EXPECT_EQ(m_tProxy.m_aWarnings.size(), 1u);
  EXPECT_NE(::access(strPidFile.c_str(), F_OK), 0) << "the command must not have run";
  // The dump cannot be written either: the file itself is shown.
  VFH::CMemReadStream bytes("\x01\x02", 2, false);
  TRun dump = Run(&bytes, "", Type(L"b"));
  EXPECT_FALSE(dump.bResult);
  EXPECT_EQ(dump.pOutput, &bytes);
}

class CThrowingStream : public VFH::CReadStream
{
public:
  unsigned int Read(void*, unsigned int, bool) override { throw std::runtime_error("unreadable"); }
};

TEST_F(FileViewPreprocessorTest, AnExceptionIsReportedAndAnswersFalse)
{
  const VDB::TMIMERecord aTypes[] = {Type(L"b"), Type(L"s")};
  for (const VDB::TMIMERecord& type : aTypes)
  {
    m_tProxy.m_aWarnings.clear();
    CThrowingStream stream;
    VFH::CReadStream* pOutput = nullptr;
    bool bConverted = true;
    EXPECT_FALSE(VRM::CFileViewPreprocessor(&m_tProxy).Preprocess(&stream, VCM::CString(), type, type.IsBinary(),
                                                                  VCM::CString(), pOutput, bConverted));
    EXPECT_EQ(pOutput, &stream);
    EXPECT_FALSE(bConverted);
    ASSERT_EQ(m_tProxy.m_aWarnings.size(), 1u);
    EXPECT_EQ(m_tProxy.m_aWarnings[0], L"Unhandled exception during preprocessing.");
  }
}

TEST_F(FileViewPreprocessorTest, AHangingCommandIsStoppedAtTheTimeLimit)
{
  VRM::CPreprocessCommand::SetTimeLimit(1);
  const std::string strPath = File("in.txt", "unchanged\n");
  const std::string strPidFile = m_tFiles.GetPath() + "/pid";
  const auto tStart = std::chrono::steady_clock::now();
  TRun run = Run(nullptr, strPath, Type(L"u"), Command("pp-sleep.sh", " " + strPidFile));
  EXPECT_LT(std::chrono::steady_clock::now() - tStart, std::chrono::seconds(20));
  EXPECT_FALSE(run.bResult);
  EXPECT_EQ(run.strShown, "unchanged\n");
  EXPECT_EQ(m_tProxy.m_aWarnings.size(), 1u);
  const std::string strPid = TEST::CTempDir::ReadAll(strPidFile);
  ASSERT_FALSE(strPid.empty());
  const pid_t nPid = static_cast<pid_t>(std::stol(strPid));
  EXPECT_NE(::kill(nPid, 0), 0) << "the command is gone";
}

TEST_F(FileViewPreprocessorTest, DumpsThatDifferOnlyBeyondTheShownBytesStillDiffer)
{
  std::string strLeft(10000, '\x07');
  std::string strRight = strLeft;
  strRight[9000] = '\x08';
  std::string aDumps[2];
  const std::string aInputs[2] = {File("left.bin", strLeft), File("right.bin", strRight)};
  for (int i = 0; i < 2; ++i)
  {
    TRun run = Run(nullptr, aInputs[i], Type(L"b"));
    EXPECT_TRUE(run.bResult && run.bConverted);
    aDumps[i] = File(i == 0 ? "left.dump" : "right.dump", run.strShown);
  }
  const TEST::TChildResult result = TEST::RunChild({KVX_DIFFDUMP_PATH, aDumps[0], aDumps[1]}, {},
                                                   std::chrono::seconds(30));
  ASSERT_EQ(result.nStatus, 0) << result.strStderr;
  EXPECT_NE(result.strStdout.find("totals diff=1 "), std::string::npos) << result.strStdout;
  // Equal inputs give equal dumps.
  const TEST::TChildResult same = TEST::RunChild({KVX_DIFFDUMP_PATH, aDumps[0], aDumps[0]}, {},
                                                 std::chrono::seconds(30));
  EXPECT_NE(same.strStdout.find("totals diff=0 "), std::string::npos) << same.strStdout;
}

TEST_F(FileViewPreprocessorTest, TheDumpFileMustBeWritable)
{
  VFH::CMemReadStream bytes("ab", 2, false);
  VRM::CFileViewPreprocessor preprocessor(&m_tProxy);
  EXPECT_FALSE(preprocessor.GenerateBinaryHexFile(&bytes, wxString::FromUTF8(m_tFiles.GetPath() + "/no/such/dir")));
  EXPECT_FALSE(preprocessor.GenerateBinaryHexFile(nullptr, wxString::FromUTF8(m_tFiles.GetPath() + "/x")));
  const wxString strDump = wxString::FromUTF8(m_tFiles.GetPath() + "/dump");
  EXPECT_TRUE(preprocessor.GenerateBinaryHexFile(&bytes, strDump));
  EXPECT_EQ(TEST::AsWide(TEST::ReadBytes(strDump)), L"00000000: 61 62" + std::wstring(44, L' ') + L"ab\r\n");
}

} // namespace
