/*
 * Runs ReadShellFolder against the current user's real registry key: each table row is written as
 * a value, read back by name and compared, with std::nullopt where no usable text is expected.
 * ScratchValue owns one such value for one pass of the loop, so rows cannot affect each other. The
 * rows cover text with and without a terminator, embedded NULs, variables to expand and types that
 * are not text. The expansion rows depend on an environment variable set before the loop.
 */
#include "ShellFolders.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Handles.h"
#include "Wide.h"

namespace {

constexpr char kShellFoldersKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// A value of the real key for one case, removed again when the case ends.
class ScratchValue {
 public:
  // Text (UTF-8) is stored in UTF-16, as the system stores it; a number as it stands.
  ScratchValue(const std::string& name, DWORD type, const std::string& text) : name_(name) {
    const std::wstring wide = Wide(text);
    // No terminator is added here, which keeps the unterminated rows unterminated: the 20
    // characters of "C:\Users\Ann\Desktop" are stored as 40 bytes, or 42 when the row ends in nul.
    const std::string bytes = type == REG_DWORD
                                  ? text
                                  : std::string(reinterpret_cast<const char*>(wide.data()),
                                                wide.size() * sizeof(wchar_t));
    HKEY opened = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, Wide(kShellFoldersKey).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                    nullptr, &opened, nullptr);
    key_.reset(opened);
    written_ = key_ && RegSetValueExW(key_.get(), Wide(name_).c_str(), 0, type,
                                      reinterpret_cast<const BYTE*>(bytes.data()),
                                      static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
  }
  ~ScratchValue() {
    // key_ is still open here because members are destroyed after this body. KEY_SET_VALUE access
    // covers deleting a value as well as writing it.
    if (key_) RegDeleteValueW(key_.get(), Wide(name_).c_str());
  }
  ScratchValue(const ScratchValue&) = delete;
  ScratchValue& operator=(const ScratchValue&) = delete;

  bool Written() const { return written_; }

 private:
  std::string name_;
  UniqueKey key_;
  bool written_ = false;
};

TEST(ShellFolders, ReadsTextValuesWholeAndNothingElse) {
  SetEnvironmentVariableW(L"VANTREL_TEST_ROOT", L"C:\\Expanded Root");
  // 1003 characters, well past MAX_PATH (260), so a reader with a buffer of that size would fail
  // the long rows.
  const std::string longPath = "C:\\" + std::string(1000, 'L');
  const std::string nul(1, '\0');
  struct Case {
    const char* label;
    DWORD type;
    std::string bytes;  // stored as they stand: a terminator only where written
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"terminated", REG_SZ, "C:\\Users\\Ann\\Desktop" + nul, "C:\\Users\\Ann\\Desktop"},
      {"unterminated", REG_SZ, "C:\\Users\\Ann\\Desktop", "C:\\Users\\Ann\\Desktop"},
      {"long", REG_SZ, longPath + nul, longPath},
      {"long unterminated", REG_SZ, longPath, longPath},
      {"text after a NUL", REG_SZ, "C:\\A" + nul + "junk" + nul, "C:\\A"},
      {"outside the code page", REG_SZ, u8"C:\\Users\\\u0410\u043D\u043D\u0430" + nul,
       u8"C:\\Users\\\u0410\u043D\u043D\u0430"},
      {"expand plain", REG_EXPAND_SZ, "C:\\Plain" + nul, "C:\\Plain"},
      {"expand variable", REG_EXPAND_SZ, "%VANTREL_TEST_ROOT%\\Start Menu" + nul,
       "C:\\Expanded Root\\Start Menu"},
      {"expand unterminated", REG_EXPAND_SZ, "%VANTREL_TEST_ROOT%", "C:\\Expanded Root"},
      {"empty", REG_SZ, nul, std::nullopt},
      {"no bytes", REG_SZ, "", std::nullopt},
      {"only NULs", REG_SZ, nul + nul, std::nullopt},
      {"expand empty", REG_EXPAND_SZ, nul, std::nullopt},
      {"number", REG_DWORD, std::string("\x05\0\0\0", 4), std::nullopt},
      {"binary text", REG_BINARY, "C:\\Binary" + nul, std::nullopt},
      {"list", REG_MULTI_SZ, "C:\\One" + nul + "C:\\Two" + nul + nul, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string name = std::string("VantrelTest ") + c.label;
    const ScratchValue value(name, c.type, c.bytes);
    // Without this check a failed write would look like a missing value and let the std::nullopt
    // rows pass.
    ASSERT_TRUE(value.Written());
    EXPECT_EQ(ReadShellFolder(name.c_str()), c.expected);
  }
  SetEnvironmentVariableW(L"VANTREL_TEST_ROOT", nullptr);
  // No row is labelled "missing", so the loop never wrote this name.
  EXPECT_EQ(ReadShellFolder("VantrelTest missing"), std::nullopt);
}

}  // namespace
