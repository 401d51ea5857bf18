// KelvoVGA: the console program.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>

#include "engine/panel_control_state.h"
#include "pc_shell/console_thread.h"
#include "pc_shell/kelvo_shell_port.h"
#include "pc_shell/qt/kelvo_shell.h"
#include "pc_shell/qt/shell_options.h"
#include "pc_shell/single_instance.h"
#include "platform/clock.h"
#include "platform/settings.h"

int main(int argc, char** argv) {
  ShellOptions options = ParseShellOptions(std::vector<std::string>(argv + 1, argv + argc));

  // SIGTERM and SIGINT are read by the GUI thread alone (KelvoShell), so no
  // console thread is ever interrupted by them; block them before any starts.
  sigset_t quit_signals;
  sigemptyset(&quit_signals);
  sigaddset(&quit_signals, SIGTERM);
  sigaddset(&quit_signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &quit_signals, nullptr);

  // Headless: the whole console, no display needed.
  if (options.headless) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  // One console per root: a second one would run on a show that it then
  // writes over the first one's when it stops. The locks are held until exit.
  const std::filesystem::path root = kelvo::RootFolder();
  RootLocks locks;
  if (const std::optional<std::filesystem::path> held = locks.TryAcquire(root)) {
    const std::string text = "There is another console running on the root folder " +
                             held->string() + ", or the folder cannot be opened.\n" +
                             "This console does not start.";
    std::fprintf(stderr, "KelvoVGA: %s\n", text.c_str());
    if (!options.headless) QMessageBox::critical(nullptr, "KelvoVGA", QString::fromStdString(text));
    return 1;
  }

  KelvoShellPort shell;
  // The program's settings record: the console and the windows share it, and
  // it outlives both.
  kelvo::ShowHeader header;
  // The shows live under the root folder.
  ConsoleThread console(shell, kelvo::DefaultClock(),
                        ConsoleShowFolders{root, kelvo::MediumFolder()}, &header);
  KelvoShell* gui = nullptr;
  // A quit request takes the close path of the "System" window, so the console
  // goes down in order; without a console the windows just close.
  KelvoShell windows(options.headless, header, [&] {
    if (console.Running())
      console.RequestClose();
    else if (gui)
      gui->Quit();
  });
  gui = &windows;
  console.SetWindowHooks(windows.Hooks());
  CScreenRepaint::Hooks repaint;
  repaint.panelLcd = [&console] {
    CSystemWindow* window = console.SystemWindow();
    return window ? window->PanelLcd() : kelvo::link::RemoteWindow{};
  };
  // The lamps the console composed.
  repaint.readPanelValues = [](const CPanelControlState& panel, PanelTickValues& values) {
    panel.CopyPanelLamps(values.Lamps);
  };
  repaint.showOnSystemWindow = [&windows](const ScreenSurface& screen) { windows.ShowScreen(screen); };
  repaint.updateViews = [] { UpdateViews(0, 0); };
  shell.ScreenRepaint().SetHooks(std::move(repaint));

  const bool started = console.Start();
  windows.ConnectView();
  if (started) {
    windows.ShowSystemWindow();
    std::fprintf(stderr, "KelvoVGA: console running%s\n", options.headless ? " (headless)" : "");
  } else {
    // The frame stays up with nothing in it, as it does without a console.
    std::fprintf(stderr, "KelvoVGA: the console could not be started\n");
  }

  app.exec();
  windows.Bridge().Cancel();  // nobody may wait on the GUI from here on
  console.Stop();
  std::fprintf(stderr, "KelvoVGA: stopped\n");
  return 0;
}
