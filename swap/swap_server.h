// SwapServer: the resident swapper's answers, one request frame at a time.
//
// Multiplex calls (AX = 5453h):
//   BX 0000h  installation check with DS:SI at "SWAPXXXX\0": AX = FFFFh, CX = handle 0
//   BX 0020h  command buffer at ES:DI, CX the handle:
//             0Fh  status: byte 0 = 11h (a host application, host mode 1) when the call
//                  names the pane it was opened over, else 00h; byte 1 = word processor.
//                  Host mode 1 makes the look-up program hand over its translation
//                  alone and send no exit keystrokes: the popup takes their place.
//             06h, 08h, 09h  accepted, nothing changes
//             07h  the SettingsRecord: checked (swap/swap_settings.h), the new hot key
//                  bound at once, the old one unbound
//   BX 0021h  type text, CX the handle, SI its length (below 128), ES:DI the text and
//             its zero: typed into the origin pane, converted from CP437 to UTF-8, by
//             the pane's editor profile (swap/editor_profile.h): in place of the word
//             the pane's last cursor-word request found there, when the pane's cursor
//             has not moved since, else at the cursor; the word is taken once. A
//             cursor on the last line of vim or Emacs (the command line, the
//             minibuffer) gets the text as it stands.
//             Only bytes 20h..7Eh and 80h..FFh are typed; a text with
//             any control character (00h..1Fh, 7Fh) is refused whole, since Enter, Tab
//             or Esc typed into a shell pane would act on their own. The look-up program
//             sends no keystroke texts under host mode 1, so nothing it needs is lost.
// Commands answer with CX unchanged. Everything else (another AX or BX, a wrong
// identification or handle, an unknown command, a malformed buffer, a bad record, a
// text without a pane) is refused: the caller sees its registers and buffers
// unchanged, as if nobody were resident, and the reason goes to the log.
//
// Cursor-word requests name the pane the look-up program was opened over; the answer is
// the word at that pane's cursor, or its selection (swap/pane_word.h), in CP437 with
// what CP437 cannot show left out, empty when there is none. The word and its place are
// kept for the pane's next text (the last LOOKED_UP_LIMIT panes).
//
// Popup requests name the pane and client; the look-up program is the settings' path
// resolved like a DOS path (platform/dos_path.h), relative ones from the program
// directory. The popup is 80 columns by 25 rows, or 24 on a client of 24 rows; a client
// smaller than 80 x 24 is told so (tmux display-message on it) and gets no popup. Remove requests mark the server for removal; the resident loop then
// unbinds the key, removes the socket, answers and ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "swaplink/multiplex_wire.h"
#include "swap/swap_host.h"
#include "swap/swap_settings.h"

namespace quilmar::swap {

inline constexpr std::uint16_t SWAP_HANDLE = 0;
inline constexpr std::uint8_t STATUS_HOST_PLAIN = 0x11;  // bit 4 host, mode 1
inline constexpr std::uint8_t STATUS_NO_HOST = 0x00;
// Shown on the client when the hot key finds no look-up program.
inline constexpr std::string_view LOOKUP_MISSING_MESSAGE =
    "SWAP: the look-up program of the settings is not found (run swapsetup)";
// Shown on a client too small for the popup: its size goes between the two parts.
inline constexpr std::string_view CLIENT_TOO_SMALL_1 = "SWAP: the popup needs 80 x 24; this terminal is ";
inline constexpr std::string_view CLIENT_TOO_SMALL_2 = ".";
inline constexpr std::size_t LOOKED_UP_LIMIT = 16;

// The file the look-up path names: resolved from program_dir when relative, a regular
// executable file, as an absolute path; nullopt when there is none.
std::optional<std::string> find_lookup_program(std::string_view lookup_path, std::string_view program_dir);

// True for a tmux client name the swapper passes on: 1 to 64 printable ASCII
// characters without blanks.
bool is_client_name(std::string_view text);

class SwapServer {
 public:
  // editor: the profile the user fixed for every pane; nullopt: chosen by each pane's command.
  SwapServer(SwapHost& host, SwapLog& log, SwapSettings settings, std::string program_dir,
             std::optional<EditorProfile> editor = std::nullopt);

  // Binds the settings' hot key. false, with the reason in error, when it has no
  // tmux key or tmux refuses it.
  bool start(std::string& error);
  // Unbinds the hot key (once).
  void stop();

  swaplink::WireReply answer(const swaplink::WireRequest& request);

  bool removal_requested() const { return removal_requested_; }
  const SwapSettings& settings() const { return settings_; }
  const std::string& hot_key() const { return hot_key_; }

 private:
  swaplink::WireReply answer_call(const swaplink::WireRequest& request);
  swaplink::WireReply answer_command(const swaplink::WireRequest& request);
  swaplink::WireReply answer_type_text(const swaplink::WireRequest& request);
  swaplink::WireReply answer_popup(const swaplink::WireRequest& request);
  swaplink::WireReply answer_cursor_word(const swaplink::WireRequest& request);
  bool take_settings(const SwapSettings& settings);
  void type_into_pane(const std::string& pane, const std::string& utf8);
  swaplink::WireReply refuse(const swaplink::WireRequest& request, std::string_view why);

  SwapHost& host_;
  SwapLog& log_;
  SwapSettings settings_;
  std::string program_dir_;
  std::optional<EditorProfile> editor_;
  std::string hot_key_;  // bound key, empty when none
  // The word each pane's popup started from, oldest first, until its text is typed.
  std::vector<std::pair<std::string, CursorWord>> looked_up_;
  bool removal_requested_ = false;
};

}  // namespace quilmar::swap
