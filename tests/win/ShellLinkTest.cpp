// Stkit432.dll and its loader against the real shell: links are made, read back
// through IShellLinkA and removed again, with every folder the cases made.
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FileChecks.h"
#include "FileText.h"
#include "ShellFolders.h"
#include "ShellLinkClient.h"
#include "ShortcutFile.h"
#include "Stkit432.h"
#include "Wide.h"

namespace {

// Holds a quoted path with a blank and a further argument, so a link that split, unquoted or
// requoted its arguments would not read back equal.
constexpr char kArguments[] = "/Start \"C:\\Some Folder\" 7";
// The failure message of the apartment test spells this limit out as 30 s; change both together.
constexpr DWORD kThreadTimeoutMs = 30000;

// An empty name gives the folder itself with no trailing backslash. The "empty is Programs" row
// needs this, since the test appends "\ShellLink Probe.lnk" to the result.
std::string Join(const std::string& folder, const std::string& name) {
  return name.empty() ? folder : folder + '\\' + name;
}

// A file that cannot be read gives an empty string and a short one gives what it has, so callers
// must not count on getting count bytes.
std::string ReadBytes(const std::string& path, size_t count) {
  return ReadWholeFile(path).value_or("").substr(0, count);
}

// What a case made, removed deepest first even when the case stops halfway.
class Scratch {
 public:
  Scratch() = default;
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  // Files go before folders because RemoveDirectoryW refuses a folder that is not empty. Folders
  // then go in reverse of the order they were added, so "Gamma\Inner\Most" is removed before
  // "Gamma\Inner". Failures are ignored: a path may be listed that was never made.
  ~Scratch() {
    for (auto file = files_.rbegin(); file != files_.rend(); ++file)
      DeleteFileW(Wide(*file).c_str());
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) {
      RemoveDirectoryW(Wide(*folder).c_str());
    }
  }

  void AddFile(const std::string& path) { files_.push_back(path); }

  // Remembers each folder of base\relative that does not exist yet, outermost first.
  void AddMissingFolders(const std::string& base, const std::string& relative) {
    std::string path = base;
    size_t start = 0;
    // Must run before the call under test, because only folders absent at that moment are
    // remembered and later removed. "A\B" under P checks P\A, then P\A\B; after the last part find
    // gives npos and start moves to the end. An empty relative path adds nothing, and a folder
    // that already exists, such as StartUp, is left in place.
    while (start < relative.size()) {
      const size_t end = relative.find('\\', start);
      path += '\\' + relative.substr(start, end - start);
      if (!IsFolder(path)) folders_.push_back(path);
      start = end == std::string::npos ? relative.size() : end + 1;
    }
  }

 private:
  std::vector<std::string> files_;
  std::vector<std::string> folders_;
};

// A real file with a blank in its folder name for the links to point at.
class LinkTarget {
 public:
  LinkTarget() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW returns a path that ends in a backslash, so the folder name is appended
    // directly.
    folder_ = Utf8(temp) + "ShellLink Target";
    path_ = folder_ + "\\Tool.exe";
    CreateDirectoryW(LongPath(folder_).c_str(), nullptr);
    WriteWholeFile(path_, "MZ");
  }
  ~LinkTarget() {
    DeleteFileW(LongPath(path_).c_str());
    RemoveDirectoryW(LongPath(folder_).c_str());
  }
  LinkTarget(const LinkTarget&) = delete;
  LinkTarget& operator=(const LinkTarget&) = delete;

  const std::string& Folder() const { return folder_; }
  const std::string& Path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

// Looks up the two shell folders and makes the link target while the fixture is constructed; SetUp
// then stops the case before its body if one of them is absent. GoogleTest builds a new fixture
// for each case, and a Scratch local to the body is destroyed before target_, so extra files put
// into the target's folder are gone before LinkTarget removes it.
class ShellLinkBase : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(programs_.empty()) << "no Programs Shell Folder";
    ASSERT_FALSE(desktop_.empty()) << "no Desktop Shell Folder";
    ASSERT_TRUE(IsFile(target_.Path())) << target_.Path();
  }

  const std::string programs_ = ReadShellFolder("Programs").value_or("");
  const std::string desktop_ = ReadShellFolder("Desktop").value_or("");
  const LinkTarget target_;
};

// GoogleTest accepts only letters, digits and underscores in the name of a parameterized case, so
// "plain name" becomes "plainname". Labels within one suite must still differ after this. The cast
// is needed because isalnum is undefined for negative char values.
std::string CaseName(const char* label) {
  std::string name;
  for (const char c : std::string(label)) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& row) {
  return CaseName(row.param.label);
}

struct FolderCase {
  const char* label;
  const char* folder;
  const char* relative;  // where the link lands under Programs
  bool missingBefore;
};

// GoogleTest finds this by argument lookup and prints the label in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const FolderCase& row, std::ostream* out) { *out << row.label; }

class ShellLinkFolders : public ShellLinkBase, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ShellLinkFolders, MakesTheFolderAndALinkThatResolves) {
  const FolderCase& row = GetParam();
  const std::string folder = Join(programs_, row.relative);
  const std::string linkFile = folder + "\\ShellLink Probe.lnk";
  // The row is meant to show that the call makes the folder, which a leftover from an earlier run
  // would hide.
  if (row.missingBefore) {
    ASSERT_FALSE(IsFolder(folder)) << folder;
  }
  ASSERT_FALSE(IsFile(linkFile)) << linkFile;

  Scratch scratch;
  // Registered before the call, so that an assertion failing later still leaves nothing behind in
  // the user's Start menu.
  scratch.AddMissingFolders(programs_, row.relative);
  scratch.AddFile(linkFile);
  ShellLinkLibrary library;
  EXPECT_EQ(library.Create(row.folder, "ShellLink Probe", target_.Path(), kArguments), 1);

  ASSERT_TRUE(IsFile(linkFile)) << linkFile;
  // Shell link header: size 0x4C, then CLSID 00021401-0000-0000-C000-000000000046.
  EXPECT_EQ(ReadBytes(linkFile, 20),
            std::string("\x4C\0\0\0\x01\x14\x02\0\0\0\0\0\xC0\0\0\0\0\0\0\x46", 20));
  const auto link = ReadShortcut(linkFile);
  ASSERT_TRUE(link) << "cannot load " << linkFile;
  EXPECT_EQ(link->path, target_.Path());
  EXPECT_EQ(link->arguments, kArguments);
  // The working directory is not passed to Create; it is expected to be the folder part of the
  // target path.
  EXPECT_EQ(link->directory, target_.Folder());
}

INSTANTIATE_TEST_SUITE_P(
    ShellLink, ShellLinkFolders,
    ::testing::Values(
        FolderCase{"plain name", "ShellLinkTest Alpha", "ShellLinkTest Alpha", true},
        FolderCase{"leading backslash", "\\ShellLinkTest Beta", "ShellLinkTest Beta", true},
        FolderCase{"nested", "\\ShellLinkTest Gamma\\Inner\\Most",
                   "ShellLinkTest Gamma\\Inner\\Most", true},
        FolderCase{"trailing backslash", "ShellLinkTest Delta\\", "ShellLinkTest Delta", true},
        FolderCase{"existing StartUp", "StartUp", "StartUp", false},
        FolderCase{"empty is Programs", "", "", false}),
    RowName<FolderCase>);

// A program named without ".exe", as the shell runs it, gets a link to the
// program file; the header carries the target's attributes and size, which
// Wine's shell leaves out.
struct ProgramCase {
  const char* label;
  const char* asked;     // in the target's folder
  const char* bareFile;  // made there too, or null
  const char* expected;  // what the link points at
};

void PrintTo(const ProgramCase& row, std::ostream* out) { *out << row.label; }

class ShellLinkPrograms : public ShellLinkBase,
                          public ::testing::WithParamInterface<ProgramCase> {};

// Copies four bytes out of the header with memcpy, as the string's data need not be aligned for a
// DWORD. A header too short to hold the field gives 0.
DWORD HeaderField(const std::string& header, size_t at) {
  DWORD value = 0;
  if (header.size() >= at + sizeof value) std::memcpy(&value, header.data() + at, sizeof value);
  return value;
}

TEST_P(ShellLinkPrograms, PointAtTheFileTheShellWouldRun) {
  const ProgramCase& row = GetParam();
  Scratch scratch;
  // With "Tool" beside "Tool.exe" the name as given must win. The two differ in length, 9 bytes
  // against 2, so the size field checked below also shows which one was picked.
  if (row.bareFile) {
    const std::string bare = Join(target_.Folder(), row.bareFile);
    WriteWholeFile(bare, "bare file");
    scratch.AddFile(bare);
  }
  const std::string linkFile = programs_ + "\\ShellLink Program.lnk";
  scratch.AddFile(linkFile);

  ShellLinkLibrary library;
  ASSERT_EQ(library.Create("", "ShellLink Program", Join(target_.Folder(), row.asked), ""), 1);
  const auto link = ReadShortcut(linkFile);
  ASSERT_TRUE(link) << "cannot load " << linkFile;
  const std::string expected = Join(target_.Folder(), row.expected);
  // The "tool" row expects "tool.exe" while the file on disk is "Tool.exe", so case is ignored, as
  // the file system ignores it.
  EXPECT_STRCASEEQ(link->path.c_str(), expected.c_str());

  WIN32_FILE_ATTRIBUTE_DATA target{};
  // The "Missing" row has no file to describe: its link is still made, and both header fields are
  // expected to be 0.
  const bool exists = GetFileAttributesExW(Wide(expected).c_str(), GetFileExInfoStandard, &target);
  const std::string header = ReadBytes(linkFile, 0x4C);
  EXPECT_EQ(HeaderField(header, 0x18), exists ? target.dwFileAttributes : 0u) << "attributes";
  EXPECT_EQ(HeaderField(header, 0x34), exists ? target.nFileSizeLow : 0u) << "size";
}

INSTANTIATE_TEST_SUITE_P(
    ShellLink, ShellLinkPrograms,
    ::testing::Values(ProgramCase{"name without exe", "Tool", nullptr, "Tool.exe"},
                      ProgramCase{"lower case without exe", "tool", nullptr, "tool.exe"},
                      ProgramCase{"full name", "Tool.exe", nullptr, "Tool.exe"},
                      ProgramCase{"bare name is a file", "Tool", "Tool", "Tool"},
                      ProgramCase{"no such program", "Missing", nullptr, "Missing"}),
    RowName<ProgramCase>);

// The raw export, so null pointers can be passed as a C caller would.
class ShellLinkExport : public ShellLinkBase {
 protected:
  // The base checks come first, since the cases of this fixture use the same folders and target.
  void SetUp() override {
    ShellLinkBase::SetUp();
    ASSERT_NE(module_, nullptr) << "Stkit432.dll not next to the test";
    // Goes through a plain void (*)() because FARPROC and the export have unrelated signatures;
    // the type taken from fCreateShellLink keeps the pointer in step with its declaration.
    create_ = reinterpret_cast<decltype(&fCreateShellLink)>(
        reinterpret_cast<void (*)()>(GetProcAddress(module_, "fCreateShellLink")));
    ASSERT_NE(create_, nullptr) << "fCreateShellLink not exported by that name";
  }
  ~ShellLinkExport() override {
    if (module_) FreeLibrary(module_);
  }

  HMODULE module_ = LoadLibraryW(L"Stkit432.dll");
  decltype(&fCreateShellLink) create_ = nullptr;
};

// Programs\..\..\Desktop is another folder here, as on current Windows; a climb
// there would make it.
TEST_F(ShellLinkExport, DesktopAliasLandsOnTheDesktop) {
  wchar_t above[MAX_PATH] = {};
  // Resolves the two ".." parts in the text of the path alone; nothing on disk is touched or made.
  GetFullPathNameW(Wide(programs_ + "\\..\\..").c_str(), MAX_PATH, above, nullptr);
  const std::string climbed = Utf8(above) + "\\Desktop";
  // If both paths were the same folder, the check that the climbed one was not made could not tell
  // the alias from a real climb.
  ASSERT_STRCASENE(climbed.c_str(), desktop_.c_str());

  for (const char* alias : {"..\\..\\Desktop", "..\\..\\DESKTOP"}) {
    SCOPED_TRACE(alias);
    const std::string linkFile = desktop_ + "\\ShellLink Alias.lnk";
    // Declared inside the loop, so the first link is deleted before the second spelling is tried
    // and cannot stand in for it. The climbed folder and its link are listed too, in case the call
    // does make them.
    Scratch scratch;
    scratch.AddMissingFolders(Utf8(above), "Desktop");
    scratch.AddFile(climbed + "\\ShellLink Alias.lnk");
    scratch.AddFile(linkFile);

    EXPECT_EQ(create_(alias, "ShellLink Alias", target_.Path().c_str(), ""), 1);
    EXPECT_TRUE(IsFile(linkFile)) << linkFile;
    EXPECT_FALSE(IsFolder(climbed)) << climbed;
  }
}

struct ResultCase {
  const char* label;
  const char* folder;
  const char* linkName;
  bool withTarget;  // else linkPath is null
  const char* arguments;
  int expected;  // -1: whichever the shell does, as long as the file agrees
};

void PrintTo(const ResultCase& row, std::ostream* out) { *out << row.label; }

class ShellLinkResults : public ShellLinkExport,
                         public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ShellLinkResults, OneExactlyWhenTheLinkFileExists) {
  const ResultCase& row = GetParam();
  // A null name is treated as empty here, so "all null" and "empty name" both look for a file
  // called ".lnk" under Programs.
  const std::string linkFile = programs_ + "\\" + (row.linkName ? row.linkName : "") + ".lnk";
  Scratch scratch;
  scratch.AddFile(linkFile);

  const int result = create_(row.folder, row.linkName,
                             row.withTarget ? target_.Path().c_str() : nullptr, row.arguments);
  // This holds for each row, also where the outcome is left to the shell; the fixed value below is
  // checked on top of it.
  EXPECT_EQ(result, IsFile(linkFile) ? 1 : 0) << linkFile;
  if (row.expected >= 0) {
    EXPECT_EQ(result, row.expected);
  }
}

// The rows expecting 0 have a name that cannot become a file: none at all, one with a bar, which
// Windows forbids in file names, or one in a folder that does not exist and must not be made for
// it.
INSTANTIATE_TEST_SUITE_P(
    ShellLink, ShellLinkResults,
    ::testing::Values(
        ResultCase{"null folder is Programs", nullptr, "ShellLink Null Folder", true, "", 1},
        ResultCase{"null arguments", "", "ShellLink Null Arguments", true, nullptr, 1},
        ResultCase{"null target", "", "ShellLink Null Target", false, "", -1},
        ResultCase{"all null", nullptr, nullptr, false, nullptr, 0},
        ResultCase{"empty name", "", "", true, "", 0},
        ResultCase{"bar in name", "", "ShellLink Bad|Name", true, "", 0},
        ResultCase{"name in missing subfolder", "", "ShellLinkTest Nowhere\\Probe", true, "", 0}),
    RowName<ResultCase>);

// The caller's COM state on the calling thread is left exactly as it was.
struct ApartmentCase {
  const char* label;
  bool entered;
  DWORD model;
};

void PrintTo(const ApartmentCase& row, std::ostream* out) { *out << row.label; }

// Carries the input to the thread and the findings back. The initial values match no expected
// result, so a step that was not reached cannot pass.
struct ApartmentProbe {
  ApartmentCase row;
  decltype(&fCreateShellLink) create;
  std::string linkName;
  int result = -1;
  HRESULT stillEntered = E_FAIL;
  HRESULT leftClean = E_FAIL;
};

// Measures the thread's COM state from the return codes of CoInitializeEx: S_OK for the first
// entry, S_FALSE when the thread is already in the same kind of apartment, and a failure when it
// is in the other kind. Each successful entry is paired with one CoUninitialize; a failed one must
// not be.
DWORD WINAPI RunInApartment(void* parameter) {
  auto& probe = *static_cast<ApartmentProbe*>(parameter);
  if (probe.row.entered) CoInitializeEx(nullptr, probe.row.model);
  probe.result = probe.create("", probe.linkName.c_str(), "C:\\windows\\notepad.exe", "");
  // Asks for the caller's own model, as a different one would fail with RPC_E_CHANGED_MODE even if
  // the state were intact.
  const DWORD model = probe.row.entered ? probe.row.model : DWORD{COINIT_MULTITHREADED};
  probe.stillEntered = CoInitializeEx(nullptr, model);
  if (SUCCEEDED(probe.stillEntered)) CoUninitialize();
  if (probe.row.entered) CoUninitialize();
  // By now the thread should hold no reference. One left over would show as S_FALSE if
  // multithreaded, or as a failure if single threaded.
  probe.leftClean = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (SUCCEEDED(probe.leftClean)) CoUninitialize();
  return 0;
}

class ShellLinkApartments : public ShellLinkExport,
                            public ::testing::WithParamInterface<ApartmentCase> {};

TEST_P(ShellLinkApartments, LeavesTheCallersComAsItWas) {
  // On the heap rather than the stack, so that it can outlive this body if the thread does not
  // finish.
  auto probe = std::make_unique<ApartmentProbe>(
      ApartmentProbe{GetParam(), create_, "ShellLink Apartment " + CaseName(GetParam().label)});
  Scratch scratch;
  scratch.AddFile(programs_ + "\\" + probe->linkName + ".lnk");

  // A new thread starts without COM, whatever the test runner's own thread has done. CreateThread
  // reports failure as null, so the null check of unique_ptr fits.
  const std::unique_ptr<void, decltype(&CloseHandle)> thread(
      CreateThread(nullptr, 0, RunInApartment, probe.get(), 0, nullptr), &CloseHandle);
  ASSERT_NE(thread, nullptr);
  if (WaitForSingleObject(thread.get(), kThreadTimeoutMs) != WAIT_OBJECT_0) {
    probe.release();  // still in use by the stuck thread
    FAIL() << "fCreateShellLink did not return within 30 s";
  }

  EXPECT_EQ(probe->result, 1);
  // S_FALSE shows that the caller's entry survived the call; S_OK for a caller that had not
  // entered shows that the call took its own entry back.
  EXPECT_EQ(probe->stillEntered, probe->row.entered ? S_FALSE : S_OK);
  EXPECT_EQ(probe->leftClean, S_OK) << "an apartment reference was left on the thread";
}

INSTANTIATE_TEST_SUITE_P(
    ShellLink, ShellLinkApartments,
    ::testing::Values(ApartmentCase{"no COM yet", false, COINIT_APARTMENTTHREADED},
                      ApartmentCase{"single threaded", true, COINIT_APARTMENTTHREADED},
                      ApartmentCase{"multithreaded", true, COINIT_MULTITHREADED}),
    RowName<ApartmentCase>);

// The first name fails to load, while kernel32.dll loads but has no such export. Both must give
// std::nullopt, which differs from the 0 of a call that ran and made no link.
TEST(ShellLinkClient, MissingDllOrExportIsNotAResult) {
  for (const char* dll : {"NoSuchStkit432.dll", "kernel32.dll"}) {
    SCOPED_TRACE(dll);
    ShellLinkLibrary library(dll);
    EXPECT_EQ(library.Create("", "ShellLink Never", "C:\\windows\\notepad.exe", ""), std::nullopt);
    EXPECT_FALSE(IsFile(ReadShellFolder("Programs").value_or("") + "\\ShellLink Never.lnk"));
  }
}

}  // namespace
