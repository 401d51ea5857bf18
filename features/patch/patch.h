// The setup menu (121) and the patch: the patch screen with its wizard and
// the device choice (122..124), addresses for the selected fixtures (125,
// 126), fixture orientation and dimmer properties with their curves
// (133..136), and the DMX patch screens (112, 113). The screens edit the
// patch working copy held here; the live rig changes only when it is
// committed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "controller/console_context.h"
#include "engine/input_event.h"
#include "features/patch/patch_screen_state.h"
#include "features/playbacks/playbacks.h"
#include "tables/screen_key_rows.h"

// The keys of the patch and setup screens (screen_keys.cpp).
extern const ScreenKeys DmxPatchScreenKeys, ScrollerPatchScreenKeys, SetupScreenKeys, PatchScreenKeys,
    FixtureQuantityScreenKeys, DeviceScreenKeys, FixtureAddressesScreenKeys, DmxAddressesScreenKeys,
    FixturePropertiesScreenKeys, XyPatchScreenKeys, DimmerPropertiesScreenKeys, DimmerCurveScreenKeys;

class CPatch {
 public:
  explicit CPatch(CConsoleContext& core);
  ~CPatch();
  CPatch(const CPatch&) = delete;
  CPatch& operator=(const CPatch&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CPatch& Of(CConsoleContext& core) { return core.Units.Get<CPatch>(); }
  static const CPatch& Of(const CConsoleContext& core) { return core.Units.Get<CPatch>(); }

  // ---- The patch working copy (patch_edit.cpp) ----
  // A copy of the live rig that the patch screens, the DMX-patch keys, show
  // load and the park screens' address mode edit, with a selection of fixture
  // places over it and one of DMX addresses. All three are null while no
  // patch edit is open; changes reach the live rig only through the commit.
  //
  // 57, or 92 when a part cannot be made (those made stay). A copy already
  // open is committed first, so no pending change is lost by the new one.
  MessageCode BeginPatchEdit();
  // 57 at once with nothing pending; else the copy goes to the live rig, with
  // the playbacks captured into snap 0 before. 92 without a copy or when the
  // commit fails, or the snap's own failure (the live rig then unchanged).
  MessageCode CommitPatchEdit();
  // CommitPatchEdit while a copy is open; 57 without one.
  MessageCode CommitOpenPatchEdit() { return patchRig_ ? CommitPatchEdit() : msg::Done; }
  // Drops the copy and its selections without committing. 57.
  void EndPatchEdit();
  bool PatchEditComplete() const { return patchRig_ && patchFixtures_ && patchAddresses_; }
  // BeginPatchEdit when a part of the copy is missing.
  MessageCode OpenPatchEdit();
  // The SETUP lamp's flashing follows the copy's pending changes.
  void NotePatchChanges();
  void ClearPatchSelections();
  // CE's step on the copy: the fixture selection cleared, or else the
  // address selection; false only while no copy is open.
  bool ClearOnePatchSelection();
  // The DMX addresses no fixture of the patch working copy takes.
  std::uint32_t CountFreeDmxAddresses() const;
  // The working copy and its selections (null while no patch edit is open),
  // and the selection the fixture keys work on.
  kelvo::CRigSetup* PatchRig() const { return patchRig_.get(); }
  kelvo::CGroupBitSelection* PatchFixtureSelection() const { return patchFixtures_.get(); }
  kelvo::CChannelSelection* PatchAddressSelection() const { return patchAddresses_.get(); }
  kelvo::CPatchSelection* PatchWorkingSelection() const { return workingSelection_; }
  // The rig the patch works on: the working copy while one is open, else
  // the live rig.
  kelvo::CRigSetup* EditedRig() const { return patchRig_ ? patchRig_.get() : core_.Services.Rig; }

  // The patch wizard's state bits.
  static constexpr std::uint8_t kWizardChosen = 1, kWizardRunning = 2, kWizardAdded = 4,
                                kWizardUnasked = 128;
  std::uint8_t WizardState() const { return state_.Wizard; }
  // A new or loaded show asks about the wizard again.
  void ResetWizard() { state_.Wizard = kWizardUnasked; }

  // What the setup prompt shows: the device type chosen (65535 none) and
  // the external patch.
  std::uint16_t ChosenDevice() const { return state_.DeviceIndex; }
  bool ExternalPatch() const { return state_.External != 0; }
  // The DMX port the address screens show, and the device type and the
  // show or library item chosen (-1 none), for the views.
  std::uint32_t DisplayedDmxPort() const;
  std::int32_t SelectedDeviceType() const;
  std::int32_t ChosenShowSlot() const;
  static constexpr std::uint16_t kNoSlot = PatchScreenState::kNone;
  // The slot the show and device file screens chose, from 1 (kNoSlot none),
  // and the device type a load or the spot control screen names.
  std::uint16_t ChosenSlot() const { return state_.ChosenSlot; }
  void SetChosenSlot(std::uint16_t slot) { state_.ChosenSlot = slot; }
  void SetDeviceIndex(std::uint16_t index) { state_.DeviceIndex = index; }

  // The setup menu's keys (its rows), which every setup screen hands on to.
  MessageCode OnSetupMenuKey(InputEvent* event);
  // The same, for a key the main screen's keys hand back while setup is open.
  MessageCode OnSetupCommonKey(InputEvent* event);
  MessageCode OnSetupNavigationKey(InputEvent* event);
  MessageCode LeaveSetupForKey(InputEvent* event);
  MessageCode OnSetupPbKey(InputEvent* event);
  MessageCode SetupNavigate(std::uint32_t argument);
  // SETUP and the setup menu's keys, in help mode.
  std::uint16_t SetupKeyHelp(const InputEvent& event) const;
  MessageCode LeaveSetup(std::uint8_t commit);
  // Screens 122..124: the patch screen, its wizard and the device choice.
  MessageCode TakeTypedPatchPlace(InputEvent* event);
  MessageCode OnPatchScreenWheel(InputEvent* event);
  MessageCode OnPatchScreenEnter(InputEvent* event);
  MessageCode OnPatchUKey(InputEvent* event);
  MessageCode StoreWizardValue(InputEvent* event);
  MessageCode OnPatchDeviceKey(InputEvent* event);
  MessageCode OnPatchExtraKey(InputEvent* event);
  MessageCode HandPatchKeyToSetup(InputEvent* event);
  MessageCode IgnoreKey(InputEvent* event);
  MessageCode LeaveFixtureQuantity();
  MessageCode TakeTypedDevice(InputEvent* event);
  MessageCode ToggleDeviceMedium();
  MessageCode OnDeviceUKey(InputEvent* event);
  MessageCode LeaveDeviceSelect();
  MessageCode SelectPatchSet(std::uint32_t set);
  MessageCode OnPatchSetKey(std::uint32_t set);
  // CHANNEL, SPOT and EXTRA in help mode: the patch screen's text (122), or
  // the set key's own (125, 133), where the key chooses the set; "not valid"
  // without a working copy or beyond the rig's sets.
  std::uint16_t PatchScreenSetKeyHelp(const InputEvent& event) const;
  std::uint16_t PatchSetKeyHelp(const InputEvent& event) const;
  MessageCode ToggleWizard();
  void InitPatchWizard();
  MessageCode SetWizardValue(std::int32_t value, bool relative);
  MessageCode OnPatchWheel(InputEvent* event);
  MessageCode OnPatchKeypad(InputEvent* event);
  MessageCode WizardAdd();
  MessageCode PatchNextDevice();
  MessageCode ChooseDevice(std::uint32_t n);
  MessageCode AssignDevice();
  MessageCode DeleteChosenDevice();
  // DELETE on the device choice, in help mode: the device type's delete
  // where a device is chosen (or typed), else "not valid".
  std::uint16_t DeleteDeviceKeyHelp(const InputEvent& event) const;
  MessageCode OpenDeviceLibrary(std::uint32_t argument);
  MessageCode DeletePatchFixtures();
  MessageCode PatchBack();
  MessageCode SaveRigAsDefault();
  void PatchWizardText();
  // The patch selection's own keys: places of the set, filled or not.
  MessageCode SelectPatchPlaceByKey(std::uint32_t number, std::uint32_t range_start);
  void CommitTypedPatchFixture();
  MessageCode StepPatchPlace(InputEvent* event);
  // PREV, NEXT, "+" and "-" on the fixture places, in help mode.
  std::uint16_t PlaceStepHelp(const InputEvent& event) const;
  std::uint32_t PatchSetCount(std::uint32_t set) const;
  // Addresses one fixture of the copy drives: its device's address count, or
  // in external mode its special parameter's (0 without one).
  std::uint32_t PatchWidth(std::uint16_t fixture) const;
  std::uint32_t DeviceWidth(std::uint16_t device_index) const;
  // Screens 125 and 126: addresses for the selected fixtures.
  MessageCode CommitTypedPlace(InputEvent* event);
  MessageCode OnScrollerPatchKey(InputEvent* event);
  MessageCode SelectPlaceByUKey(InputEvent* event);
  MessageCode TakeTypedAddress(InputEvent* event);
  MessageCode SelectAddressByUKey(InputEvent* event);
  MessageCode HandToAddressMenu(InputEvent* event);
  MessageCode SelectSetForAddresses(std::uint32_t set);
  MessageCode EnterScrollerPatch();
  MessageCode OnDimExternalKey(std::uint32_t argument);
  MessageCode LeaveAddressMenu();
  MessageCode UnpatchSelectedFixtures();
  MessageCode NextDmxPort();
  MessageCode StepDmxPort();
  MessageCode OnPatchScrollWheel(InputEvent* event);
  bool TrackballMovesMouse(const InputEvent* event) const;
  MessageCode SelectAddressByKey(std::uint32_t key, std::uint32_t range_start);
  // A touch on the map grid that a patch screen shows becomes the screen's
  // own number key: the DMX map sends DMX addresses (from 1), the fixture
  // map the rows (from 1) of the fixtures it lists; 0 is a title or label.
  MessageCode OnMapGridTouch(InputEvent* e);
  std::uint32_t KeyOfMapItem(std::uint32_t item, bool addresses) const;
  MessageCode StepAddressSelection(std::uint32_t next);
  void MarkAddressRange(std::uint32_t start, std::uint32_t end);
  MessageCode SelectTypedAddress();
  MessageCode UnpatchSelectedAddresses();
  MessageCode LeaveAddressSelection();
  MessageCode AssignAddresses(std::uint32_t argument);
  MessageCode AssignOneFixture(std::uint32_t argument, bool& asked_all, MessageCode& last_error);
  MessageCode AssignFromOneAddress(std::uint32_t argument, MessageCode& last_error);
  MessageCode AssignToChosenAddresses(MessageCode& last_error);
  MessageCode AskPatchConflict(std::uint32_t address, bool& asked_all);
  void ClearPatchBoth();
  // Screens 133..136: orientation, dimmer properties and curves.
  MessageCode OnPropertyUKey(InputEvent* event);
  MessageCode OnPropertiesExtraKey(InputEvent* event);
  MessageCode CommitTypedXyPlace(InputEvent* event);
  MessageCode OnXyUKey(InputEvent* event);
  MessageCode TakeTypedDimmerAddress(InputEvent* event);
  MessageCode OnCurveEnter(InputEvent* event);
  MessageCode OnCurveUKey(InputEvent* event);
  MessageCode BackToDimmerProperties();
  MessageCode HandToDimmerProperties(InputEvent* event);
  MessageCode SelectPropertyFixtureByKey(std::uint32_t number);
  MessageCode OpenXyPatch();
  void HomeXyFixtures();
  MessageCode OnXyOrientationKey(std::uint32_t bits);
  MessageCode SelectXyFixtureByKey(std::uint32_t number);
  MessageCode StepXyFixture(InputEvent* event);
  void CommitTypedXyFixture();
  MessageCode OnXyWheel(InputEvent* event);
  MessageCode LeaveXyPatch();
  MessageCode LeaveFixtureProperties();
  MessageCode OpenDimmerProperties();
  MessageCode SetDimmersGm(std::uint32_t argument);
  MessageCode OnDimmerWheel(InputEvent* event);
  MessageCode AdjustProportionalLevel(std::int32_t delta);
  MessageCode LeaveDimmerProperties();
  MessageCode OpenCurveSelect();
  MessageCode SetDimmerCurve(std::uint32_t curve);
  MessageCode ChooseDimmerCurve(std::uint32_t n);
  MessageCode SetDefaultDimmerCurve();
  // Runs f on the map entry of every selected dimmer address of the copy;
  // 92 when a selected address is no dimmer (the dimmers are changed).
  template <typename F>
  MessageCode ForSelectedDimmers(F&& f);
  // The DIM PATCH key of the editor, live and delete screens, and DELETE's
  // clear of the patched addresses.
  MessageCode OnDimPatchKey(InputEvent* event);
  std::uint16_t DimKeyHelp(const InputEvent& event) const;
  MessageCode ClearPatchedAddresses();
  // The DMX patch screens 112 and 113.
  MessageCode TakeTypedDmxAddress(InputEvent* event);
  MessageCode OnDmxPatchWheel(InputEvent* event);
  MessageCode TakeTypedScrollerPlace(InputEvent* event);
  MessageCode OnPatchEnterKey(InputEvent* event);
  MessageCode OnPatchAddressSetKey(InputEvent* event);
  MessageCode ClearPatchedFixtures();
  MessageCode StepPatchAddress(InputEvent* event);
  std::uint16_t AddressStepHelp(const InputEvent& event) const;
  MessageCode LeaveDmxPatchScreen();
  MessageCode RunMainScreenAfterReset(InputEvent* event, screen::Id from);
  // CE on the wizard: the chosen wizard wheel's value back to 0.
  MessageCode PatchWizardCe(InputEvent* event);
  void MoveEditorSelectionToPatch();
  void ShowPortOfDmxStart();

 private:
  friend class PatchTestAccess;  // the tests set up the screens' state

  // The orientation of the fixture at `offset` of the current set in the
  // live rig, and the engine's copy of its address pairs.
  MessageCode OrientLiveFixture(std::uint32_t offset, std::uint32_t bits);

  CConsoleContext& core_;
  PatchScreenState state_;
  std::unique_ptr<kelvo::CRigSetup> patchRig_;
  std::unique_ptr<kelvo::CGroupBitSelection> patchFixtures_;
  std::unique_ptr<kelvo::CChannelSelection> patchAddresses_;
  kelvo::CPatchSelection* workingSelection_ = nullptr;
};
