// Where a program finds the files a user writes (QUILMAR.CFG, SWAP.COM).
//
// A build tree keeps them beside the programs, as the DOS programs did. An installed
// copy is told apart by the marker file INSTALLED that `make install` puts beside the
// programs: its directory belongs to root and is shared by every user, so each user's
// files live under $XDG_CONFIG_HOME/quilmar/ (when XDG_CONFIG_HOME is an absolute path),
// else ~/.config/quilmar/. A marker rather than a test of whether the directory is
// writable: root, or a user who installed under a PREFIX of their own, must not have
// their choices written into the installed copy, and a marker says once what the
// install meant.
//
// Reading takes the user's copy when there is one, else the installed default beside
// the program. The first write makes the user's directory (mode 0700) and copies the
// installed default there, so that a file rewritten in place (SWAP.COM) starts from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quilmar::platform {

inline constexpr std::string_view INSTALLED_MARKER = "INSTALLED";

// What the user's directory is taken from: $XDG_CONFIG_HOME and $HOME. (The password
// file is not asked: the programs are linked static, where its lookup cannot be used.)
struct UserDirSources {
  std::string config_home;
  std::string home;
};
UserDirSources user_dir_sources_here();

struct FilePlaces {
  std::string program_dir;              // the programs and their data, as program_dir gives it
  std::optional<std::string> user_dir;  // the user's files, ending in '/'; nullopt when an
                                        // installed copy finds no absolute home directory
};

// The places for a program directory: a build tree's user_dir is the program directory
// itself; an installed copy's is the user's configuration directory.
FilePlaces file_places(std::string program_dir, const UserDirSources& sources);

// The directory to read the file `name` from: the user's directory when the file is
// there, else the program directory.
std::string dir_to_read(const FilePlaces& places, std::string_view name);

// The directory to write the file `name` into, made ready: the user's directory exists
// and holds a copy of the program directory's default when it had none. nullopt, with
// the reason in error, when there is no user directory or it cannot be made.
std::optional<std::string> dir_to_write(const FilePlaces& places, std::string_view name, std::string& error);

}  // namespace quilmar::platform
