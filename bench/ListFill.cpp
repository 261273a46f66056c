// listfill.exe [RUNS]: opening a folder of 5,000 subfolders in the forms
// library's folder list beside a bare list box given the same names, both
// with redrawing off while filling and drawn once after. Alternates which
// goes first; prints folderlist_ms, listbox_ms and the time of only reading
// the folder, reading_ms, once per run.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Clock.h"
#include "FolderChain.h"
#include "FolderList.h"
#include "Forms.h"

namespace {

constexpr int kSubfolders = 5000;
constexpr int kListId = 150;
constexpr char kParentClass[] = "BenchListFill";

// The generated folder and its subfolders, removed when the run ends.
class GeneratedFolder {
 public:
  explicit GeneratedFolder(const std::vector<std::string>& names) {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    path_ = std::string(base) + "vantrel-listfill-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path_.c_str(), nullptr);
    for (const std::string& name : names) CreateDirectoryA((path_ + "\\" + name).c_str(), nullptr);
  }
  ~GeneratedFolder() {
    WIN32_FIND_DATAA found;
    const UniqueFind search(FindFirstFileA((path_ + "\\*").c_str(), &found));
    if (search) {
      do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") RemoveDirectoryA((path_ + "\\" + name).c_str());
      } while (FindNextFileA(search.get(), &found));
    }
    RemoveDirectoryA(path_.c_str());
  }
  GeneratedFolder(const GeneratedFolder&) = delete;
  GeneratedFolder& operator=(const GeneratedFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Names of mixed case in no order, as a disk may return them.
std::vector<std::string> SubfolderNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kSubfolders; ++i) {
    names.push_back((i % 3 ? "sub " : "Sub ") + std::to_string(i * 7919 % kSubfolders));
  }
  return names;
}

void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// Only reading the folder's subfolders from the disk, part of what the
// folder list does.
double TimeReading(const std::string& path) {
  const double start = Now();
  WIN32_FIND_DATAA entry;
  const UniqueFind search(FindFirstFileA((path + "\\*").c_str(), &entry));
  if (search) {
    while (FindNextFileA(search.get(), &entry)) {
    }
  }
  return Now() - start;
}

double TimeFolderList(FolderList& folders, const std::string& path) {
  ShowWindow(folders.Handle(), SW_SHOW);
  const double start = Now();
  folders.SetFolder(path);
  UpdateWindow(folders.Handle());
  const double took = Now() - start;
  // Away and back, so that each run lists the folder afresh.
  folders.SetFolder(path.substr(0, 3));
  ShowWindow(folders.Handle(), SW_HIDE);
  return took;
}

double TimeBareList(HWND bare, const std::vector<std::string>& names) {
  ShowWindow(bare, SW_SHOW);
  const double start = Now();
  SendMessageA(bare, WM_SETREDRAW, FALSE, 0);
  SendMessageA(bare, LB_RESETCONTENT, 0, 0);
  for (const std::string& name : names) {
    SendMessageA(bare, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  SendMessageA(bare, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(bare, nullptr, TRUE);
  UpdateWindow(bare);
  const double took = Now() - start;
  ShowWindow(bare, SW_HIDE);
  return took;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
  std::vector<std::string> names = SubfolderNames();
  const GeneratedFolder folder(names);
  SortFolderNames(names);

  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kParentClass;
  RegisterClassA(&windowClass);
  const HWND parent =
      CreateWindowExA(0, kParentClass, "List fill", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
                      500, nullptr, nullptr, windowClass.hInstance, nullptr);
  const auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const RECT place{10, 10, 223, 166};  // the configuration window's folder list, in pixels
  FolderList folders;
  if (!parent || !folders.Create(parent, place, kListId, font)) {
    std::fprintf(stderr, "listfill: cannot make the windows\n");
    return 1;
  }
  const HWND bare = AddControl(parent, "LISTBOX", "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER, place,
                               kListId + 1, font);
  ShowWindow(folders.Handle(), SW_HIDE);
  ShowWindow(bare, SW_HIDE);
  Pump();

  // Run 0 warms the caches and is not printed.
  for (int run = 0; run <= runs; ++run) {
    double folderList = 0;
    double bareList = 0;
    if (run % 2) {
      bareList = TimeBareList(bare, names);
      Pump();
      folderList = TimeFolderList(folders, folder.path());
    } else {
      folderList = TimeFolderList(folders, folder.path());
      Pump();
      bareList = TimeBareList(bare, names);
    }
    Pump();
    if (run == 0) continue;
    std::printf("folderlist_ms=%.1f\nlistbox_ms=%.1f\nreading_ms=%.1f\n", folderList, bareList,
                TimeReading(folder.path()));
    std::fflush(stdout);
  }
  DestroyWindow(parent);
  return 0;
}
