#pragma once

#include <filesystem>

namespace platform {

// The program's home: $NUTRILOG_HOME, else $XDG_CONFIG_HOME/nutrilog, else ~/.config/nutrilog. Created on
// demand; the registry files live here.
std::filesystem::path HomeDir();

// Where lock files and window sockets live: $XDG_RUNTIME_DIR/nutrilog, else HomeDir()/run. Created with
// mode 0700, because other users must not take our locks or talk to our windows.
std::filesystem::path RuntimeDir();

// The user's home folder: $HOME, else the password database's entry; empty when neither is known.
std::filesystem::path UserHomeDir();

} // namespace platform
