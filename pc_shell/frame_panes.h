// What the main frame shows beside the grids, composed in plain C++: the
// title band's colours and text, and the status bar's coloured panes (the
// echo line or a message, the grand master and the rate).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc_shell/grid_model.h"

struct TitleLook {
  GridColour band = 0;
  GridColour text = 0;
  std::string title;
};

// Blind editor before exam view; without a console the normal look with no name.
TitleLook ComposeTitle(bool blind, bool exam, std::string_view show_name);

// A pane's text and colours; kDefaultColour stands for the bar's own.
struct PaneLook {
  std::string text;
  GridColour back = kDefaultColour;
  GridColour fore = kDefaultColour;
  friend bool operator==(const PaneLook&, const PaneLook&) = default;
};

PaneLook GrandMasterPane(std::uint8_t level, bool blackout);
PaneLook RatePane(std::uint16_t rate);
// Pane 0 while a message shows (`text` set) or once it ends (`text` empty):
// error and exam colours, else the bar's own.
PaneLook EchoMessagePane(std::string_view text, bool error, bool exam);

// A console line as the panes show it: characters of 128 and above (the
// screen's glyphs) become '-'.
std::string EchoText(std::string_view line);
// Pane 0's text: the time of the refresh at the bare prompt, else the line.
std::string EchoPaneText(const std::string& echo, const std::string& time_text);
