// The `swap` command line: residency or removal, the hot key's popup request, and the
// popup's start of the look-up program.
#include "swap/swap_program.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "swaplink/multiplex_wire.h"
#include "platform/program_dir.h"
#include "platform/regular_file.h"
#include "swaplink/swap_socket.h"
#include "platform/user_files.h"
#include "swap/file_log.h"
#include "swap/residency.h"
#include "swap/swap_server.h"
#include "swap/tmux_host.h"
#include "swap/tmux_key.h"
#include "swaplink/settings_block.h"

namespace quilmar::swap {

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds POPUP_REQUEST_WAIT{3000};
constexpr std::string_view USAGE =
    "usage: swap [--editor auto|plain|vim|emacs|nano|shell]   (makes the swapper resident, or removes the resident copy)";

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Gives a normalised absolute path with a slash at the end: /opt/swap/../bin becomes /opt/bin/,
// and an empty dir means the current directory. The last character is tested because normalising
// "." already leaves a slash there. When fs::absolute fails, dir comes back as it was.
std::string absolute_dir(const std::string& dir) {
  std::error_code error;
  fs::path path = fs::absolute(dir.empty() ? fs::path(".") : fs::path(dir), error);
  if (error) return dir;
  std::string text = path.lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

// True when no resident copy holds the lock beside the socket: the copy that bound the
// hot key was killed without unbinding it.
bool resident_gone(const std::string& socket) {
  constexpr std::string_view SOCKET_SUFFIX = ".sock";
  if (!socket.ends_with(SOCKET_SUFFIX)) return false;
  const std::string lock = socket.substr(0, socket.size() - SOCKET_SUFFIX.size()) + ".lock";
  // A lock that is not a regular file is never waited on, and never taken for a free one.
  const int fd = platform::open_regular_file(lock, O_RDONLY | O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

// A tmux key name as tmux_key spells them: letters, digits and '-'.
bool is_key_name(std::string_view text) {
  return !text.empty() && text.size() <= 16 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  });
}

// The hot key of a swapper that is gone: unbound, and the client told once (the key
// no longer runs this afterwards).
void drop_stale_hot_key(const std::string& key, const std::string& client) {
  const auto tmux = swaplink::parse_tmux_variable(environment("TMUX"));
  if (!tmux) return;
  SystemTmux runner(tmux->socket, -1);
  TmuxHost host(runner, {});
  host.unbind_hot_key(key);
  host.tell(client, std::string(MESSAGE_STALE_KEY_1) + key + std::string(MESSAGE_STALE_KEY_2));
}

int ask_for_popup(const std::vector<std::string>& arguments) {
  // Whatever happens, the hot key's job ends quietly: tmux would show a failure in the pane.
  if (arguments.size() != 4 && arguments.size() != 5) return SWAP_EXIT_OK;
  const std::string& socket = arguments[1];
  const std::string& pane = arguments[2];
  const std::string& client = arguments[3];
  if (!swaplink::is_pane_id(pane) || !is_client_name(client) || socket.empty() || socket.front() != '/') {
    return SWAP_EXIT_OK;
  }
  swaplink::SwapSocketLocation location;
  location.socket = socket;
  location.directory = fs::path(socket).parent_path().string();
  swaplink::WireRequest request;
  request.kind = swaplink::WireKind::POPUP;
  request.origin = pane;
  request.client = client;
  const auto frame = swaplink::encode_request(request);
  if (!frame) return SWAP_EXIT_OK;
  const auto answer = swaplink::exchange_frame(location, ::getuid(), *frame, POPUP_REQUEST_WAIT);
  if (!answer && arguments.size() == 5 && is_key_name(arguments[4]) && resident_gone(socket)) {
    drop_stale_hot_key(arguments[4], client);
  }
  return SWAP_EXIT_OK;
}

int start_lookup(std::ostream& out) {
  const std::string program = environment(std::string(LOOKUP_PROGRAM_VARIABLE).c_str());
  ::unsetenv(std::string(LOOKUP_PROGRAM_VARIABLE).c_str());
  if (program.empty() || program.front() != '/') {
    out << "swap: no look-up program to start\n";
    return SWAP_EXIT_FAILED;
  }
  // A successful execv discards the old process image with its unwritten buffers, so pending
  // output is flushed first. It returns only on failure, which makes the lines after it the error
  // path.
  out.flush();
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  ::execv(program.c_str(), argv);
  out << "swap: cannot start " << log_line(program) << "\n";
  return SWAP_EXIT_FAILED;
}

int install_or_remove(const char* argv0, std::optional<EditorProfile> editor, std::ostream& out) {
  const auto location = swaplink::swap_socket_location_here();
  const auto tmux = swaplink::parse_tmux_variable(environment("TMUX"));
  if (!location || !tmux) {
    out << MESSAGE_NEEDS_TMUX << '\n';
    return SWAP_EXIT_FAILED;
  }
  const uid_t uid = ::getuid();
  if (!location->parent_to_make.empty()) ::mkdir(location->parent_to_make.c_str(), 0700);  // may exist already
  if (!swaplink::private_directory(location->directory, uid, true)) {
    out << "swap: " << log_line(location->directory) << " is not a private directory of this user\n";
    return SWAP_EXIT_FAILED;
  }
  const int lock_fd = platform::open_regular_file(location->lock, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
  if (lock_fd < 0) {
    out << "swap: cannot open " << log_line(location->lock) << '\n';
    return SWAP_EXIT_FAILED;
  }
  if (::flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
    const int status = remove_resident(*location, lock_fd, out);
    ::close(lock_fd);
    return status;
  }

  ResidencePlan plan;
  plan.location = *location;
  plan.tmux = *tmux;
  plan.program_dir = absolute_dir(platform::program_dir(platform::own_program_path(argv0)));
  plan.runtime_dir = environment("XDG_RUNTIME_DIR");
  plan.editor = editor;
  std::error_code error;
  plan.swap_program = fs::read_symlink("/proc/self/exe", error).string();
  auto refuse = [&](const std::string& why) {
    out << "swap: " << why << '\n';
    ::close(lock_fd);
    return SWAP_EXIT_FAILED;
  };
  if (error || !tmux_safe_path(plan.swap_program)) return refuse("its own path is unknown or holds '#' or a control character");
  if (!tmux_safe_path(plan.location.socket) || (!plan.runtime_dir.empty() && !tmux_safe_path(plan.runtime_dir))) {
    return refuse("the socket path holds '#' or a control character");
  }
  // An installed copy takes the user's SWAP.COM when swapsetup has written one.
  const std::string settings_dir =
      platform::dir_to_read(platform::file_places(plan.program_dir, platform::user_dir_sources_here()),
                            swaplink::SWAP_FILE_NAME);
  const SettingsOutcome loaded = load_swap_settings(settings_dir, plan.settings);
  if (loaded.code != SETTINGS_OK) return refuse(std::string(loaded.problem) + " (" + log_line(settings_dir) + "SWAP.COM)");
  const TmuxKey key = tmux_key(plan.settings.shift_mask, plan.settings.scan_code);
  if (!key.ok()) return refuse("the hot key of SWAP.COM cannot be used: " + std::string(key.problem));
  return become_resident(plan, lock_fd, out);
}

}  // namespace

int run_swap(const char* argv0, const std::vector<std::string>& arguments, std::ostream& out) {
  if (arguments.empty()) return install_or_remove(argv0, std::nullopt, out);
  if (arguments[0] == "--editor" && arguments.size() == 2 && editor_name_known(arguments[1])) {
    return install_or_remove(argv0, profile_named(arguments[1]), out);
  }
  if (arguments[0] == "--popup") return ask_for_popup(arguments);
  if (arguments[0] == "--lookup" && arguments.size() == 1) return start_lookup(out);
  out << USAGE << '\n';
  return SWAP_EXIT_FAILED;
}

}  // namespace quilmar::swap
