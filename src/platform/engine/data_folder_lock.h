#pragma once
// One copy of the game writes a data folder at a time. Two copies on one folder (two windows, two
// browser tabs) would each save their own progress over the other's, and the purchases with it. The
// copy that starts first holds the folder until it ends; a later one is refused and says so. Each
// target defines how (targets/<target>/data_folder_lock.cpp): the desktop locks a file in the folder
// (an advisory lock the system drops when the process ends, however it ends); the browser's page
// holds a Web Lock, starts the game only once it has it, and can hand it to another tab.
#include <string>

namespace sl {

// The file in the data folder that the desktop locks.
inline constexpr const char* kDataFolderLockFile = "stuntline.lock";

// Takes `dataDir` for this copy of the game until it ends; false, with why in `error`, when another
// copy holds it.
bool holdDataFolder(const std::string& dataDir, std::string& error);

// True once this copy has handed its data folder to another (the browser's "Play here"): from then on
// it writes nothing there.
bool dataFolderHandedOver();

}  // namespace sl
