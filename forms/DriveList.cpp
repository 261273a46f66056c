/*
 * Fills a combo box with one line per drive and stores the upper-case letter as each item's data.
 * The other methods find a drive by that data, so the text may change when a label arrives without
 * disturbing the lookup. Create must have succeeded first, since it makes the box they all send
 * messages to.
 */
#include "DriveList.h"

#include <string>

#include "FolderChain.h"
#include "Forms.h"
#include "Wide.h"

namespace {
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
    // Bit 0 stands for A, bit 1 for B and so on: a mask of 0x0C lists C and D.
    if (!(drives & (1u << (letter - 'A')))) continue;
    const std::string text = DriveEntryText(letter, {});
    const LRESULT index =
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
    SendMessageW(box, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(letter));
  }
  return true;
}

std::vector<char> DriveList::Letters() const {
  std::vector<char> letters;
  const LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const auto letter =
        static_cast<char>(SendMessageW(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    letters.push_back(static_cast<char>(letter - 'A' + 'a'));
  }
  return letters;
}

void DriveList::ShowLabel(char letter, const std::string& label) {
  const LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
  const LRESULT chosen = SendMessageW(box, CB_GETCURSEL, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT data = SendMessageW(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    if (data != UpperLetter(letter)) continue;
    const std::string text = DriveEntryText(UpperLetter(letter), label);
    // A combo box has no message for changing an item's text, so the item is deleted and inserted
    // again at the same index. Its data and, if it was the chosen one, the selection go with the
    // old item and are put back.
    SendMessageW(box, CB_DELETESTRING, static_cast<WPARAM>(i), 0);
    SendMessageW(box, CB_INSERTSTRING, static_cast<WPARAM>(i),
                 reinterpret_cast<LPARAM>(Wide(text).c_str()));
    SendMessageW(box, CB_SETITEMDATA, static_cast<WPARAM>(i), data);
    if (chosen == i) SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    return;
  }
}

char DriveList::Chosen() const {
  const LRESULT index = SendMessageW(box, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return 0;
  return static_cast<char>(SendMessageW(box, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void DriveList::Choose(char letter) {
  const LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
  LRESULT chosen = -1;
  for (LRESULT i = 0; i < count && chosen < 0; ++i) {
    if (SendMessageW(box, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == UpperLetter(letter)) {
      chosen = i;
    }
  }
  // When no entry matched, chosen is still -1, which clears the selection.
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}
