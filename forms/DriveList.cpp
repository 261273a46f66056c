#include "DriveList.h"

#include <string>

#include "FolderChain.h"
#include "Forms.h"
#include "QuietDrives.h"

namespace {
std::string VolumeLabel(char letter) {
  const QuietDrives quiet;  // a CD drive without a disc answers with an error
  const char root[] = {letter, ':', '\\', '\0'};
  const UINT type = GetDriveTypeA(root);
  if (type != DRIVE_FIXED && type != DRIVE_CDROM && type != DRIVE_RAMDISK) return {};
  char label[MAX_PATH + 1] = {};
  if (!GetVolumeInformationA(root, label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0)) {
    return {};
  }
  return label;
}

char UpperLetter(char letter) {
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}
}  // namespace

bool DriveList::Create(HWND parent, const RECT& place, int id, HFONT font) {
  box = AddControl(parent, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, place, id,
                   font);
  if (box == nullptr) return false;
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (!(drives & (1u << (letter - 'A')))) continue;
    const std::string text = DriveEntryText(letter, {});
    const LRESULT index =
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageA(box, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(letter));
  }
  return true;
}

std::vector<char> DriveList::Letters() const {
  std::vector<char> letters;
  const LRESULT count = SendMessageA(box, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const auto letter =
        static_cast<char>(SendMessageA(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    letters.push_back(static_cast<char>(letter - 'A' + 'a'));
  }
  return letters;
}

void DriveList::ShowLabel(char letter, const std::string& label) {
  const LRESULT count = SendMessageA(box, CB_GETCOUNT, 0, 0);
  const LRESULT chosen = SendMessageA(box, CB_GETCURSEL, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT data = SendMessageA(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    if (data != UpperLetter(letter)) continue;
    const std::string text = DriveEntryText(UpperLetter(letter), label);
    SendMessageA(box, CB_DELETESTRING, static_cast<WPARAM>(i), 0);
    SendMessageA(box, CB_INSERTSTRING, static_cast<WPARAM>(i),
                 reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageA(box, CB_SETITEMDATA, static_cast<WPARAM>(i), data);
    if (chosen == i) SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    return;
  }
}

void DriveLabelJob::Run() { label = VolumeLabel(letter); }

char DriveList::Chosen() const {
  const LRESULT index = SendMessageA(box, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return 0;
  return static_cast<char>(SendMessageA(box, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void DriveList::Choose(char letter) {
  const LRESULT count = SendMessageA(box, CB_GETCOUNT, 0, 0);
  LRESULT chosen = -1;
  for (LRESULT i = 0; i < count && chosen < 0; ++i) {
    if (SendMessageA(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == UpperLetter(letter)) {
      chosen = i;
    }
  }
  SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}
