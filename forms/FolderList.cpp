/*
 * Draws and drives a tree-like folder list: an outer child window owns a list box, answers its
 * owner-draw requests and turns a double click or Enter into opening a folder. Reading a folder
 * comes first, then Show stores it as current and Fill rebuilds both the entries vector and the
 * list box, whose indices must match because drawing and opening look entries up by item index.
 * Programmatic moves stay silent; moves made by the user end in Opened, which sends the parent a
 * WM_COMMAND. Create must succeed before the other methods have a list to work on.
 */
#include "FolderList.h"

#include <algorithm>
#include <optional>

#include "Controls.h"
#include "FolderReads.h"
#include "Wide.h"

namespace {
constexpr char kClassName[] = "FolderList";

// The picture's design, in pixels at 96 DPI.
constexpr int kMargin = 2;
// Added once per depth level: at 96 DPI an entry of depth 2 has its picture at 2 + 2 * 9 = 20 and
// its text at 20 + 18 + 3 = 41.
constexpr int kIndent = 9;
constexpr int kPictureWidth = 18;
constexpr int kPictureHeight = 13;
constexpr int kGap = 3;
constexpr POINT kTab[] = {{1, 0}, {6, 0}, {8, 2}, {1, 2}};
constexpr POINT kBody[] = {{0, 2}, {15, 2}, {15, 12}, {0, 12}};
constexpr POINT kFlap[] = {{3, 6}, {17, 6}, {14, 12}, {0, 12}};  // an open folder's front
constexpr COLORREF kOutline = RGB(150, 110, 20);
constexpr COLORREF kFolder = RGB(250, 210, 80);
constexpr COLORREF kFlapColour = RGB(255, 240, 170);

// MulDiv rounds to the nearest pixel rather than cutting off, so 13 design pixels become 20 at 144
// DPI (19.5 rounded up).
int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

// Outlines with whatever pen the caller has selected, and leaves the fill brush selected on
// return.
void DrawShape(HDC dc, POINT origin, const POINT (&design)[4], HBRUSH fill, int dpi) {
  POINT points[4];
  for (int i = 0; i < 4; ++i) {
    points[i] = {origin.x + Scaled(design[i].x, dpi), origin.y + Scaled(design[i].y, dpi)};
  }
  SelectObject(dc, fill);
  Polygon(dc, points, 4);
}

}  // namespace

// A parent destroyed earlier takes this window with it; WM_NCDESTROY has then cleared the handle,
// so nothing is destroyed twice.
FolderList::~FolderList() {
  if (window != nullptr) DestroyWindow(window);
}

// The font is borrowed, not owned: it has to outlive the control or be replaced through Rescale.
bool FolderList::Create(HWND parent, const RECT& place, int id, HFONT textFont) {
  RegisterForm<FolderList>(kClassName, nullptr);
  font = textFont;
  // These fields are set before CreateWindowExW because WM_CREATE and the list's WM_MEASUREITEM
  // arrive during that call. The DPI precedes the item height, which is computed from it, and the
  // parent is measured since no window of our own exists yet.
  dpi = WindowDpi(parent);
  itemHeight = ItemHeight(parent);
  outline.reset(CreatePen(PS_SOLID, 1, kOutline));
  folderFill.reset(CreateSolidBrush(kFolder));
  flapFill.reset(CreateSolidBrush(kFlapColour));
  return CreateWindowExW(WS_EX_CONTROLPARENT, Wide(kClassName).c_str(), L"",
                         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, place.left, place.top,
                         place.right - place.left, place.bottom - place.top, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), this) != nullptr;
}

// The taller of a text line and the picture with two spare pixels, so neither is clipped: at 96
// DPI a row is at least 13 + 2 = 15 high.
int FolderList::ItemHeight(HWND measured) const {
  return std::max(static_cast<int>(TextExtent(measured, font, "Ag").cy),
                  Scaled(kPictureHeight, dpi) + 2);
}

void FolderList::Rescale(const RECT& place, HFONT textFont, int newDpi) {
  font = textFont;
  dpi = newDpi;
  itemHeight = ItemHeight(window);
  SetFont(list, font);
  // A fixed-height owner-drawn list asks for its item height only when it is created, so a new
  // height must be sent explicitly.
  SendMessageW(list, LB_SETITEMHEIGHT, 0, itemHeight);
  SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left,
               place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(list, nullptr, TRUE);
}

// The read happens before any member changes, which is what leaves the list untouched on failure.
// A path such as "C:x" has no current-folder form and is refused without reading the disk.
bool FolderList::SetFolder(const std::string& path) {
  const std::string folder = CurrentFolderForm(path);
  if (folder.empty()) return false;
  std::optional<FolderContents> read = ReadContents(folder, false);
  if (!read) return false;
  Show(folder, std::move(read->folders));
  return true;
}

void FolderList::Show(const std::string& folder, std::vector<std::string> subfolders) {
  // Set before Fill, which falls back to the current folder when choosing the highlight.
  current = folder;
  Fill(FolderListEntries(current, std::move(subfolders)), current, 0);
}

void FolderList::Opened() {
  SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), kFolderListOpened),
               reinterpret_cast<LPARAM>(window));
}

void FolderList::Reread() {
  if (current.empty()) return;
  // A current folder gone meanwhile keeps its chain, without subfolders.
  std::optional<FolderContents> read = ReadContents(current, false);
  Reread(read ? std::move(read->folders) : std::vector<std::string>());
}

void FolderList::Reread(std::vector<std::string> subfolders) {
  if (current.empty()) return;
  const int highlighted = Highlighted();
  // A copy, because Fill replaces the entries this path comes from. With nothing highlighted, the
  // current folder is used.
  const std::string kept = highlighted >= 0 ? entries[highlighted].path : current;
  Fill(FolderListEntries(current, std::move(subfolders)), kept,
       static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)));
}

// Off-screen until every name is in, so the list draws once however many
// subfolders there are.
void FolderList::Fill(std::vector<FolderListEntry> newEntries, const std::string& highlighted,
                      int topIndex) {
  entries = std::move(newEntries);
  std::size_t characters = 0;
  for (const FolderListEntry& entry : entries) characters += entry.name.size() + 1;
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  SendMessageW(list, LB_INITSTORAGE, entries.size(), characters);
  for (const FolderListEntry& entry : entries) {
    // The list box has no sort style, so items keep the order of entries and the two share their
    // indices.
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(entry.name).c_str()));
  }
  const auto indexOf = [this](const std::string& path) {
    return std::find_if(entries.begin(), entries.end(),
                        [&path](const FolderListEntry& entry) { return entry.path == path; }) -
           entries.begin();
  };
  auto index = indexOf(highlighted);
  // A highlighted subfolder that has vanished from the disk hands the highlight to the current
  // folder.
  if (index == static_cast<std::ptrdiff_t>(entries.size())) index = indexOf(current);
  // The scroll position goes first: setting the selection afterwards scrolls further if the
  // highlighted entry would be out of view.
  SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(topIndex), 0);
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// Gives -1 for no selection (LB_ERR) or an index beyond the entries, so callers need only test the
// sign before indexing.
int FolderList::Highlighted() const {
  const auto index = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
  return index >= 0 && index < static_cast<int>(entries.size()) ? index : -1;
}

// Opening the folder that is already current reads it again without telling the parent; with
// openElsewhere set it does nothing at all.
void FolderList::Open(int index) {
  if (index < 0) return;
  const std::string before = current;
  const std::string path = entries[index].path;  // the entries go with the move
  if (openElsewhere) {
    if (path != before) openElsewhere(path);
    return;
  }
  if (!SetFolder(path)) {
    Reread();  // the folder went since the list was read
    return;
  }
  if (current != before) Opened();
}

LRESULT FolderList::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate();
      // Returning -1 makes CreateWindowExW fail, and Create then returns false.
      return list != nullptr ? 0 : -1;
    case WM_SIZE:
      MoveWindow(list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(itemHeight);
      return TRUE;
    case WM_DRAWITEM:
      Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == list && HIWORD(wParam) == LBN_DBLCLK) {
        Open(Highlighted());
      }
      return 0;
    case WM_SETFOCUS:
      SetFocus(list);
      return 0;
    case WM_ENABLE:
      // Disabling a parent window does not change the child's own state, so it is passed on for
      // the list to draw its entries grey.
      EnableWindow(list, static_cast<BOOL>(wParam));
      return 0;
    case WM_SETCURSOR:
      // The parent hears of the pointer over this control, not over the list inside it.
      return DefWindowProcW(window, message, reinterpret_cast<WPARAM>(window), lParam);
    case WM_NCDESTROY: {
      // The handle is kept locally because the member is cleared before the default handling still
      // needs it.
      const HWND self = window;
      window = nullptr;
      list = nullptr;
      return DefWindowProcW(self, message, wParam, lParam);
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void FolderList::OnCreate() {
  RECT client;
  GetClientRect(window, &client);
  // The list carries the control's id too, so it is found as the form's
  // control. Its text, never shown, names it for a screen reader.
  list = AddControl(window, "LISTBOX", "Folders",
                    LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                        WS_VSCROLL | WS_TABSTOP,
                    client, GetDlgCtrlID(window), font, WS_EX_CLIENTEDGE);
  if (list == nullptr) return;
  // A subclass of the plain kind: comctl32's looks itself up among the
  // window's properties on every message, which under Wine is a call to the
  // server, and made a fill of 5,000 names eight times slower.
  SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  listProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListProcedure)));
}

// Repaints the whole item whatever the requested action; the background fill also wipes an old
// focus rectangle, which is drawn by inverting pixels.
void FolderList::Draw(const DRAWITEMSTRUCT& item) const {
  const HDC dc = item.hDC;
  const RECT& box = item.rcItem;
  FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
  // An empty list sends item -1, which as an unsigned number is above any size and lands here too.
  if (item.itemID >= entries.size()) {
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &box);  // an empty list shows the focus
    return;
  }
  const FolderListEntry& entry = entries[item.itemID];
  const int left = box.left + Scaled(kMargin + entry.depth * kIndent, dpi);
  DrawFolder(dc, left, box.top + (box.bottom - box.top - Scaled(kPictureHeight, dpi)) / 2,
             entry.open);

  const Selected selectedFont(dc, font);
  const std::wstring name = Wide(entry.name);
  const int length = static_cast<int>(name.size());
  SIZE extent{};
  GetTextExtentPoint32W(dc, name.c_str(), length, &extent);
  const int textLeft = left + Scaled(kPictureWidth + kGap, dpi);
  // Only the name is highlighted, not the whole row; the four extra design pixels are split
  // between both sides by the centred text.
  RECT text{textLeft, box.top, textLeft + extent.cx + Scaled(4, dpi), box.bottom};
  const bool selected = item.itemState & ODS_SELECTED;
  if (selected) FillRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor((item.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT
                               : selected                      ? COLOR_HIGHLIGHTTEXT
                                                               : COLOR_WINDOWTEXT));
  // DT_NOPREFIX keeps an ampersand in a folder name visible instead of underlining the next
  // letter.
  DrawTextW(dc, name.c_str(), length, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &text);
}

// Drawn, not loaded, so it looks the same wherever the program runs.
void FolderList::DrawFolder(HDC dc, int left, int top, bool open) const {
  const Selected pen(dc, outline.get());
  const Selected brush(dc, folderFill.get());
  // Later shapes paint over earlier ones, so the flap must come last to lie in front of the body.
  DrawShape(dc, {left, top}, kTab, folderFill.get(), dpi);
  DrawShape(dc, {left, top}, kBody, folderFill.get(), dpi);
  if (open) DrawShape(dc, {left, top}, kFlap, flapFill.get(), dpi);
}

// Enter opens the highlighted entry, also inside a loop with dialog keys,
// which would otherwise take it for the default button.
LRESULT CALLBACK FolderList::ListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<FolderList*>(GetWindowLongPtrW(list, GWLP_USERDATA));
  if (message == WM_GETDLGCODE) {
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    const LRESULT code = CallWindowProcW(self->listProcedure, list, message, wParam, lParam);
    // The message pointer is null when the dialog code is asked for in general; only an actual
    // Enter key press claims all keys, so Tab and Escape keep their dialog meaning.
    const bool enter = key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN;
    return enter ? code | DLGC_WANTALLKEYS : code;
  }
  if (message == WM_KEYDOWN && wParam == VK_RETURN) {
    // No exception may leave a window procedure, as the system code that called it cannot unwind
    // it.
    try {
      self->Open(self->Highlighted());
    } catch (...) {
      // The list stays as it was.
    }
    return 0;
  }
  return CallWindowProcW(self->listProcedure, list, message, wParam, lParam);
}
