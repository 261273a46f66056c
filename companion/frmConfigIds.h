#pragma once

// The configuration window's class and control ids, in blocks per row kind
// with the row added. The benchmark finds the window and its controls by
// them; the end-to-end tests use the same numbers.
namespace config_ids {
inline constexpr char kWindowClass[] = "frmConfig";

enum ControlId {
  kFormTitle = 101,
  kHelp,
  kDefaultHeading,
  kFriendlyNameHeading,
  kFolderPathHeading,
  kOptDefault = 110,
  kLblNumber = 120,
  kTxtFriendlyName = 130,
  kCmdSetPath = 140,
  kDirectories = 150,
  kDrive,
  kChangeIcon,
  kChangeBrowser,
  kRefresh,
  kShowPath,
  kDone,
  kImgDefault,
  kImgFriendlyName,
  kImgSetPath,
  kFraHelp,
  kLblHelp,
  kDummy,
  kLblNameBox = 170,
};
}  // namespace config_ids
