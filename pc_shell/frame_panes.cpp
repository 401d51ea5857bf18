/*
 * Turns console state into what the main frame shows beside the grids: each function maps its
 * inputs to a text plus background and text colours, keeps no state and can be called in any
 * order. PaneLook's equality lets a caller compare a new result with the last one.
 */
#include "pc_shell/frame_panes.h"

#include <cstdio>

namespace {

constexpr GridColour kWhite = Rgb(255, 255, 255);
constexpr GridColour kBlack = Rgb(0, 0, 0);
constexpr GridColour kYellow = Rgb(255, 255, 0);
constexpr GridColour kDarkRed = Rgb(130, 0, 0);
constexpr GridColour kGreen = Rgb(0, 200, 0);
constexpr GridColour kOrange = Rgb(255, 120, 0);
constexpr GridColour kExamGreen = Rgb(8, 155, 52);

// snprintf cuts the text to 31 characters; the formats here with an int always fit.
std::string Format(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

TitleLook ComposeTitle(bool blind, bool exam, std::string_view show_name) {
  TitleLook look;
  // The name is cut where the console's buffer ends.
  const std::string name(show_name.substr(0, 259));
  if (blind) {
    look.band = kOrange;
    look.text = kWhite;
    look.title = "BLIND EDITOR !!! Kelvo.     " + name;
  } else if (exam) {
    look.band = kExamGreen;
    look.text = kYellow;
    look.title = "EXAM VIEW !!! Kelvo.     " + name;
  } else {
    look.band = Rgb(0, 0, 180);
    look.text = kYellow;
    look.title = "Kelvo.     " + name;
  }
  return look;
}

PaneLook GrandMasterPane(std::uint8_t level, bool blackout) {
  if (blackout) return {"GM: BO", kDarkRed, kWhite};
  // Rounds down: level 128 gives 50.19, shown as 50; 254 gives 99.6, shown as 99, so only 255
  // reaches 100 and green, and level 1 gives 0 and the red look.
  const int p = static_cast<int>(level * (1.0 / 255.0) * 100.0);
  const std::string text = Format("GM:%d%%", p);
  if (p == 100) return {text, kGreen, kBlack};
  if (p == 0) return {text, kDarkRed, kWhite};
  return {text, kYellow, kBlack};
}

// Order matters: 0 and 1000 or more are caught before formatting; 1 to 99 are yellow, exactly 100
// green and 101 to 999 orange.
PaneLook RatePane(std::uint16_t rate) {
  if (rate == 0) return {"Rate:Hold", kDarkRed, kWhite};
  if (rate >= 1000) return {"Rate:Cut", kOrange, kBlack};
  const std::string text = Format("Rate:%d%%", rate);
  if (rate < 100) return {text, kYellow, kBlack};
  if (rate == 100) return {text, kGreen, kBlack};
  return {text, kOrange, kBlack};
}

PaneLook EchoMessagePane(std::string_view text, bool error, bool exam) {
  // An empty text resets the pane to exam colours or to the bar's own.
  if (text.empty()) return exam ? PaneLook{"", kExamGreen, kYellow} : PaneLook{"", kDefaultColour, kBlack};
  // Longer messages are cut to 255 characters.
  const std::string shown(text.substr(0, 255));
  return error ? PaneLook{shown, kDarkRed, kWhite} : PaneLook{shown, kDefaultColour, kBlack};
}

std::string EchoText(std::string_view line) {
  std::string out(line);
  for (char& c : out)
    if (static_cast<unsigned char>(c) >= 128) c = '-';
  return out;
}

std::string EchoPaneText(const std::string& echo, const std::string& time_text) {
  return echo == ">" ? time_text : echo;
}
