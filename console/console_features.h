// The features of the console, built over its core, and the display
// composers that read them. Every core builds its own at construction
// (BuildConsoleFeatures) and owns the set; the set puts every feature and
// composer into the core's units, where their `Of(core)` finds them, and
// answers the calls the core makes through its two ports.
#pragma once

#include "composers/cell_pages.h"
#include "composers/command_line_composer.h"
#include "composers/info_panels.h"
#include "composers/live_displays.h"
#include "composers/panel_composer.h"
#include "composers/panel_lamps.h"
#include "composers/patch_displays.h"
#include "controller/composer_port.h"
#include "controller/feature_port.h"
#include "features/chases/chases.h"
#include "features/cues/cues.h"
#include "features/delete/delete.h"
#include "features/effects/effects.h"
#include "features/fader_input/fader_input.h"
#include "features/io/io.h"
#include "features/object_transfer/object_transfer.h"
#include "features/objects/objects.h"
#include "features/park/park.h"
#include "features/patch/patch.h"
#include "features/playbacks/playbacks.h"
#include "features/programmer/programmer.h"
#include "features/show_files/show_files.h"
#include "features/store/store.h"
#include "features/system/system.h"
#include "features/system_options/system_options.h"
#include "features/users/users.h"

// Only a reference to the context is taken, so a declaration is enough here.
class CConsoleContext;

// Answers the core's ports over the features and the composers.
struct ConsoleFeatures final : IFeaturePort, IComposerPort {
  // Builds every member from the same context; only ShowFiles also reads deps, for the show root
  // and medium. The body registers the members and this object with the core.
  ConsoleFeatures(CConsoleContext& core, const ConsoleCoreDeps& deps);
  // Not copyable: a copy would not be the objects the constructor registered with the core.
  ConsoleFeatures(const ConsoleFeatures&) = delete;
  ConsoleFeatures& operator=(const ConsoleFeatures&) = delete;

  CSystemOptions SystemOptions;
  CIo Io;
  CEffectsEditor EffectsEditor;
  CShowFiles ShowFiles;
  CPark Park;
  CCues Cues;
  CUsers Users;
  CPatch Patch;
  CChases Chases;
  CDelete Deletion;
  CFaderInput FaderInput;
  CProgrammer Programmer;
  CStore Storing;
  CSystem System;
  CObjectTransfer ObjectTransfer;
  CLibraries Libraries;
  // The playback-key handler set by BuildConsoleFeatures reaches this member through
  // CPlaybackKeys::Of, not through the set.
  CPlaybackKeys PlaybackKeys;
  CObjects Objects;

  // After the features: they read them.
  CCommandLineComposer CommandLineComposer;
  // Must stay above PanelComposer, whose constructor takes a reference to it.
  CPanelLamps PanelLamps;
  CInfoPanels InfoPanels;
  CPatchDisplays PatchDisplays;
  CLiveDisplays LiveDisplays;
  CCellPages CellPages;
  CPanelComposer PanelComposer;

  // ---- IFeaturePort ----
  MessageCode StartUp(std::uint8_t ask) override { return System.StartUp(ask); }
  // Snap capture goes to Objects, while start-up and rebuild go to System.
  MessageCode CaptureSnap(std::uint32_t n) override { return Objects.CaptureSnap(n); }
  // Hands the stream, flags and remap choice to System unchanged; the result is System's.
  MessageCode RebuildAfterPatch(kelvo::RunLengthCodec& stream, std::uint32_t flags, bool remap) override {
    return System.RebuildAfterPatch(stream, flags, remap);
  }
  // Whether start-up is locked is answered by Users, not System.
  bool StartupLocked() const override { return Users.StartupLocked(); }
  void CloseParkPatchEdit() override { Park.CloseParkPatchEdit(); }
  // Ending the park test is switching Park's test mode off.
  void EndParkTest() override { Park.SetTestMode(false); }
  // The setup and patch-wizard calls here all go to Patch.
  std::uint8_t PatchWizardState() const override { return Patch.WizardState(); }
  MessageCode LeaveSetup(std::uint8_t commit) override { return Patch.LeaveSetup(commit); }
  void ClearPatchSelections() override { Patch.ClearPatchSelections(); }
  bool ClearOnePatchSelection() override { return Patch.ClearOnePatchSelection(); }
  void EndPatchEdit() override { Patch.EndPatchEdit(); }
  MessageCode OnSetupCommonKey(InputEvent* event) override { return Patch.OnSetupCommonKey(event); }
  // Effects-editor reads; these three only report the editor's state.
  std::uint8_t EffectsEditorField() const override { return EffectsEditor.Field(); }
  bool EffectFrozen() const override { return EffectsEditor.Frozen(); }
  std::uint8_t EffectDelta() const override { return EffectsEditor.Delta(); }
  // With no pot on the current level there is no teach flag to clear; the
  // teach ends either way.
  void EndRateTeach() override { static_cast<void>(Chases.EndRateTeach()); }
  void ReleaseEditedChase() override { Objects.ReleaseEditedChase(); }
  // True just when Objects has a playback for the edited chase; a null pointer means none runs.
  bool EditedChaseRuns() const override { return Objects.EditedChasePlayback() != nullptr; }
  void ResetSnapTimes() override { Cues.ResetSnapTimes(); }
  void EndView() override { Objects.EndView(); }
  void OpenObjectForEdit(std::uint32_t type, std::uint32_t key) override { Objects.OpenObjectForEdit(type, key); }
  MessageCode OpenGroupForEdit() override { return Objects.OpenGroupForEdit(); }
  // Stores typed text through Objects, while setting and clearing the typed name go to Storing.
  MessageCode StoreTypedTextOnLevel(std::uint32_t level) override { return Objects.StoreTypedTextOnLevel(level); }
  std::uint32_t PlaysQlist(std::uint32_t slot) const override { return Objects.PlaysQlist(slot); }
  void UnpinObjectsUnderEdit() override { Objects.UnpinObjectsUnderEdit(); }
  MessageCode OpenObjectOnLevel() override { return Objects.OpenObjectOnLevel(); }
  kelvo::PotState HeldSnapEntry(std::uint32_t i) const override { return Objects.HeldSnapEntry(i); }
  // Deleting group scenes is answered by FaderInput, not Objects or Cues.
  void DeleteGroupScenes() override { FaderInput.DeleteGroupScenes(); }
  // The elapsed milliseconds pass straight to FaderInput.
  void RefreshFaderInput(std::uint32_t elapsed_ms) override { FaderInput.RefreshFaderInput(elapsed_ms); }
  // The two store calls take the port's names and forward to Storing's shorter ones.
  MessageCode SizeStoreForRig() override { return Storing.SizeForRig(); }
  void ResetStoreAtHome() override { Storing.ResetAtHome(); }
  void EndHighlightAndRemDim() override { Programmer.EndHighlightAndRemDim(); }
  // Returns a reference to Storing's byte, so the caller reads and changes it in place.
  std::uint8_t& StoreOptionsByte() override { return Storing.StoreOptionsByte(); }
  void ApplyStoreKeyOptions(std::uint32_t argument) override { Storing.ApplyStoreKeyOptions(argument); }
  std::uint8_t CurrentStoreOptions() const override { return Storing.CurrentStoreOptions(); }
  void SetTypedName(const std::string& text) override { Storing.SetTypedName(text); }
  void ClearTypedText() override { Storing.ClearTypedText(); }
  void ClearEditor(bool keep) override { Programmer.ClearEditor(keep); }
  void LoadDefaultTimes(std::uint32_t kind) override { Programmer.LoadDefaultTimes(kind); }
  // The port takes no argument, so Programmer.ReleaseFixtures always gets null here.
  void ReleaseFixtures() override { Programmer.ReleaseFixtures(nullptr); }
  // The pointer comes straight from Programmer; this set keeps no selection of its own.
  kelvo::CFixtureCellSelection* WorkingSelection() override { return Programmer.WorkingSelection(); }
  // The SMPTE indicator is answered by Io, the only port call sent there.
  bool SmpteIndicator(std::uint32_t function) const override { return Io.SmpteIndicator(function); }
  MessageCode SizeEditorForRig() override { return Programmer.SizeEditorForRig(); }
  MessageCode CreateEditorSlots() override { return Programmer.CreateEditorSlots(); }
  MessageCode SaveLiveBankAndReleaseEditor() override { return Programmer.SaveLiveBankAndReleaseEditor(); }
  bool ProgrammedParameter(std::uint16_t id) const override { return Programmer.ProgrammedParameter(id); }
  // The port returns nothing, so Programmer's result is dropped.
  void MarkProgrammedChannels() override { static_cast<void>(Programmer.MarkProgrammedChannels()); }
  std::uint16_t WheelBankParameter(std::uint32_t slot) const override { return Programmer.WheelBankParameter(slot); }
  void ResetWheelPages(bool keep) override { Programmer.ResetWheelPages(keep); }
  void ClearFixtureStates() override { Programmer.ClearFixtureStates(); }
  void ClearParameterBanks() override { Programmer.ClearParameterBanks(); }
  bool FanWheelOn() const override { return Programmer.FanWheelOn(); }
  std::uint32_t FanMode() const override { return Programmer.FanMode(); }
  // Passes the direction flag to Cues unchanged.
  MessageCode StepSnapPage(bool up) override { return Cues.StepSnapPage(up); }
  bool SnapRecallsWait() const override { return Cues.SnapRecallsWait(); }
  // The cue number passes to Cues as the start of a range.
  MessageCode StartCueRange(std::uint32_t cue) override { return Cues.StartCueRange(cue); }
  MessageCode CycleCueTimeSelector() override { return Cues.CycleCueTimeSelector(); }

  // ---- IComposerPort ----
  void ComposeCommandLine() override { CommandLineComposer.ComposeCommandLine(); }
  // Display mode and mask reach PanelComposer unchanged.
  void ComposePanelState(std::uint32_t display_mode, std::uint8_t mask) override {
    PanelComposer.ComposePanelState(display_mode, mask);
  }
  void UpdateGrandMasterLamp(std::uint8_t force) override { PanelLamps.UpdateGrandMasterLamp(force); }
  void UpdateFixtureTimerLamp(std::uint32_t elapsed_ms) override { PanelLamps.UpdateFixtureTimerLamp(elapsed_ms); }
  bool PlaybackKeyLampsChanged() const override { return PanelLamps.PlaybackKeyLampsChanged(); }
  // Unlike PlaybackKeyLampsChanged this is non-const, so PanelLamps may change its state while
  // answering.
  std::uint16_t Lamp(std::uint32_t code) override { return PanelLamps.Lamp(code); }
  void ShowDiagInfo() override { InfoPanels.ShowDiagInfo(); }
  void RedrawLiveScreenDisplays() override { LiveDisplays.RedrawLiveScreenDisplays(); }
  // The SMPTE line is composed by CommandLineComposer, not PanelComposer.
  void ComposeSmpteLine() override { CommandLineComposer.ComposeSmpteLine(); }
  std::uint32_t UpdateCueNumbers() override { return PanelComposer.UpdateCueNumbers(); }
  bool LiveParameterSelected(std::uint16_t id) const override { return LiveDisplays.LiveParameterSelected(id); }
  // Reads the Kind field of the live display that LiveDisplays.Live() returns, rather than calling
  // a method.
  std::uint32_t LiveDisplayKind() const override { return LiveDisplays.Live().Kind; }
};
