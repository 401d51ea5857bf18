#include "show_data/csv_formats.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>

#include "show_data/csv_columns.h"

namespace kelvo {

namespace {

using namespace csv_col;

using Columns = std::initializer_list<const char*>;

// Indexed by CsvRecordKind.
const Columns kRecords[kCsvRecordKinds] = {
    // kCsvSteps
    {StepId, StepNumber, Name, ParameterId, MinValue, MaxValue, StopUp, StopDown, Discrete, Time},
    // kCsvParameter
    {ParameterId, KelvoId, Name, Type, Bank, DeviceId, Home, Resolution, Ltp, Track, Invert,
     ExcFromLib, JmpOnFade, Msb, Lsb, External, NofSteps},
    // kCsvDevice
    {DeviceId, SwVer, FullName, ShortName, MovingHead, SpanPan, SpanTilt, NofPars},
    // kCsvConfig
    {NofDev, NofFixt, NofSets, NofCells},
    // kCsvSets
    {SetId, NofActiveEntry},
    // kCsvChasers
    {Name, ChaserId, FadeTime, SoftLevel, RateAmp, First, Last, NofSteps, Loops, Pattern,
     Direction, Rewind, Manual, Loop, S2L, Steps0to7, Steps8to15, Steps16to23, Steps24to31, BOStep,
     Steps32to39, Steps40to47},
    // kCsvSnaps
    {Name, SnapId, FadeTime, S2L_T_Low, S2L_T_Mid, S2L_T_High, S2L_F_Low, S2L_F_Mid, S2L_F_High,
     S2L_Q_Low, S2L_Q_Mid, S2L_Q_High, S2L_Enabled, Prio2Pbd1, Prio2Pbd2, Prio2Pbd3, Prio2Pbd4,
     Prio2Pbd5, Prio2Pbd6, Prio2Pbd7, Prio2Pbd8, Prio2Pbd9, Prio2Pbd10, Prio2Pbd11, Prio2Pbd12,
     Prio2Pbd13, Prio2Pbd14, Prio2Pbd15, Prio2Pbd16, Prio2Pbd17, Prio2Pbd18, Prio2Pbd19,
     Prio2Pbd20, Prio2Pbd21, Prio2Pbd22, Time0, Delay0, Time1, Delay1, Time2, Delay2, Time3,
     Delay3, Time4, Delay4, Time5, Delay5, LoopLink, LoopCount},
    // kCsvSnapEntry
    {SnapId, FadeTime, SoftLevel, RateAmp, Loops, Pattern, Direction, Rewind, Manual, Loop, S2L,
     Mode, AssignState, EffRateAmp, SubMaster, AssignmentNum, CurrStep, NextStep, S2LFreq,
     S2LThreshold, FaderControlId, PotVal, AssChngMsk, TmChngMsk, PotMode, Time0, Delay0, Time1,
     Delay1, Time2, Delay2, Time3, Delay3, Time4, Delay4, Time5, Delay5, LprTmChng, PbdAsXfader},
    // kCsvFixture
    {FixtureId, FixtDevId, MirrorPatch, StartCell, Set, OfstInSet, NofMainAdd, NofExternAddr},
    // kCsvFixtAdd
    {AddFixtId, MainPort, MainAddress, ExternPort, ExternAddress},
    // kCsvCells
    {Fixture, ParNumber, Twin, NofAddr},
    // kCsvAddress
    {Port, Address1, DimmerBit1, GMBit1, CurvNum1, PropPatch1, Address2, DimmerBit2, GMBit2,
     CurvNum2, PropPatch2, Address3, DimmerBit3, GMBit3, CurvNum3, PropPatch3, Address4,
     DimmerBit4, GMBit4, CurvNum4, PropPatch4},
    // kCsvGroups
    {Name, GroupId, NoFixtures},
    // kCsvGroupEntry
    {GroupId, Set, Index},
    // kCsvLprs
    {LprId, Name, Qlist, Type, LibType, TimeIn, TimeOut, EffMult, NumOfCells, Time0, Delay0, Time1,
     Delay1, Time2, Delay2, Time3, Delay3, Time4, Delay4, Time5, Delay5},
    // kCsvCellsAttributes
    {CellId, LprId, CellIndex, Value, Library, Prim, Rate, Offset, Size, Delta, On, Total, Mult},
    // kCsvSystem
    {ShowName, Time, LprTimeScn, LprTimeCue, LprTimeChs, LprTimeStp, HomeScene, CurrSnap, Curve,
     ChsPtrn, VC, VC2, FaderBO, ConsoleRate, RegainPrio, AutoSeq, ClrEditor, Track, PbAutoBO,
     FdrCntrl, S2L, LprStoreScn, LprStoreChsStp, LprStoreLib, LprStoreEff, LprDefStoreOp,
     LibStoreFocus, LibStoreColor, LibStoreBeam, Midi_Chan, Midi_Ofst, Midi_Enable, SMPTE_Frames,
     ObjectInfo, SoftWareName, SoftWareVersion, FileVer, ClrEditorAStor, FlaseOnPbs,
     Faders_As_Editor, Paging_Faders, Xfader_As_LTP, Snap_Option,
     // "VC" holds one port number for all four universes; these carry each
     // port's own, and the options after them are the console's own. A file
     // without them reads as before.
     VC_Port1, VC_Port2, VC_Port3, VC_Port4, GroupMode, LockLibs, PbsAsXfader, CommandFromPanel},
    // kCsvLibParams
    {CellId, DeviceId, LprId, Value, Library, Prim, Rate, Offset, Size, Delta, On, Total, Mult},
    // kCsvEffCells
    {CellId, Fixture, LprId, Value, Library, Prim, Rate, Offset, Size, Delta, On, Total, Mult,
     // The effects' loop counts; a file without the column reads endless loops.
     Loops},
    // kCsvEffects
    {EffectId, SwVer, NumOfFixt, AttribMask},
    // kCsvQlists
    {Qlist, QlistName, Next, Prev, Snap},
    // kCsvEvents
    {Event, Type, RecordId, Time},
    // kCsvLibDevices
    {PaletteId, SwVer, DeviceId},
    // kCsvPalettes
    {PaletteId},
};

// The columns a save leaves empty in some rows, by record kind. The kinds
// whose rows are read by readers of their own (the device types' files, the
// bodies of palettes and effects) are not held to it.
const Columns kMayBeEmpty[kCsvRecordKinds] = {
    // kCsvSteps: a step without a name; a Control step keeps a time, the
    // others none (the Control steps leave more empty, see
    // CsvControlRowMayBeEmpty)
    {Name, Time},
    // kCsvParameter: the fine address of an 8-bit parameter
    {Lsb},
    // kCsvDevice
    {FullName, ShortName},
    // kCsvConfig: a count of no rows may be left empty (CRigSetup::LoadConfig
    // holds each count to the rows of its file)
    {NofDev, NofFixt, NofCells},
    // kCsvSets
    {},
    // kCsvChasers: the step bytes of no step
    {Name, Steps0to7, Steps8to15, Steps16to23, Steps24to31, Steps32to39, Steps40to47},
    // kCsvSnaps: a cue's snap keeps no fade time of its own
    {Name, FadeTime},
    // kCsvSnapEntry: a playback without an assignment writes its number and mode only
    {FadeTime, SoftLevel, RateAmp, Loops, Pattern, Direction, Rewind, Manual, Loop, S2L, AssignState, EffRateAmp,
     SubMaster, AssignmentNum, CurrStep, NextStep, S2LFreq, S2LThreshold, FaderControlId, PotVal, AssChngMsk,
     TmChngMsk, PotMode, Time0, Delay0, Time1, Delay1, Time2, Delay2, Time3, Delay3, Time4, Delay4, Time5, Delay5,
     LprTmChng, PbdAsXfader},
    // kCsvFixture
    {},
    // kCsvFixtAdd: a fixture with more main than extern addresses, or the other way round
    {MainPort, MainAddress, ExternPort, ExternAddress},
    // kCsvCells
    {Twin},
    // kCsvAddress: an unpatched cell (its Address1 none, the address's
    // flags not written), a cell of fewer than four address pairs
    {DimmerBit1, GMBit1, CurvNum1, PropPatch1, Address2, DimmerBit2, GMBit2, CurvNum2, PropPatch2, Address3, DimmerBit3, GMBit3, CurvNum3, PropPatch3,
     Address4, DimmerBit4, GMBit4, CurvNum4, PropPatch4},
    // kCsvGroups
    {Name},
    // kCsvGroupEntry
    {},
    // kCsvLprs: a look keeps no cue times and no effect size
    {Name, TimeIn, TimeOut, EffMult},
    // kCsvCellsAttributes: a cell without an effect (its columns are
    // written together, see CsvColumnGroups)
    {Prim, Rate, Offset, Size, Delta, On, Total, Mult},
    // kCsvSystem: columns the console keeps no value for
    {ShowName, VC2, AutoSeq},
    // kCsvLibParams: as kCsvCellsAttributes
    {Prim, Rate, Offset, Size, Delta, On, Total, Mult},
    // kCsvEffCells: as kCsvCellsAttributes
    {Prim, Rate, Offset, Size, Delta, On, Total, Mult, Loops},
    // kCsvEffects
    {},
    // kCsvQlists
    {QlistName},
    // kCsvEvents
    {},
    // kCsvLibDevices
    {},
    // kCsvPalettes
    {},
};

// The columns a file of the kind must name in its first line: without
// one its rows would be read by a default that loses or moves what they
// hold (the id that ties a row to its record, a count or place of the
// rig). Other columns may be left out, and read as their defaults.
const Columns kRequired[kCsvRecordKinds] = {
    // kCsvSteps
    {},
    // kCsvParameter: without Resolution a 16-bit parameter reads as 8-bit
    {KelvoId, Msb, Resolution},
    // kCsvDevice
    {DeviceId, SwVer, NofPars},
    // kCsvConfig
    {},
    // kCsvSets
    {NofActiveEntry},
    // kCsvChasers
    {ChaserId},
    // kCsvSnaps
    {SnapId},
    // kCsvSnapEntry
    {SnapId},
    // kCsvFixture
    {FixtDevId, StartCell, Set, OfstInSet},
    // kCsvFixtAdd
    {MainAddress},
    // kCsvCells
    {},
    // kCsvAddress
    {Address1, Address2, Address3, Address4},
    // kCsvGroups
    {GroupId},
    // kCsvGroupEntry: a file without GroupId gives each group its next rows
    {},
    // kCsvLprs
    {LprId, Type},
    // kCsvCellsAttributes
    {},
    // kCsvSystem
    {},
    // kCsvLibParams
    {CellId, DeviceId},
    // kCsvEffCells
    {LprId, Fixture},
    // kCsvEffects
    {EffectId, NumOfFixt},
    // kCsvQlists
    {},
    // kCsvEvents
    {},
    // kCsvLibDevices
    {PaletteId, SwVer, DeviceId},
    // kCsvPalettes
    {PaletteId},
};

std::string Join(const Columns& columns) {
  std::string line;
  for (const char* c : columns) {
    if (!line.empty()) line += ',';
    line += c;
  }
  return line;
}

}  // namespace

const char* CsvHeader(CsvRecordKind kind) {
  static const std::array<std::string, kCsvRecordKinds> lines = [] {
    std::array<std::string, kCsvRecordKinds> out;
    for (std::uint32_t k = 0; k < kCsvRecordKinds; ++k) out[k] = Join(kRecords[k]);
    return out;
  }();
  return lines[kind].c_str();
}

bool CsvRecordHasColumn(CsvRecordKind kind, const char* column) {
  for (const char* c : kRecords[kind])
    if (std::strcmp(c, column) == 0) return true;
  return false;
}

std::span<const char* const> CsvRequiredColumns(CsvRecordKind kind) {
  return {kRequired[kind].begin(), kRequired[kind].size()};
}

bool CsvControlRowMayBeEmpty(const char* column) {
  for (const char* c : {Type, Bank, Home, Msb, Resolution, Ltp, Track, Invert, ExcFromLib, JmpOnFade, External,
                        StopUp, StopDown, Discrete})
    if (std::strcmp(c, column) == 0) return true;
  return false;
}

const CsvColumnGroup kGroups[] = {
    {kCsvCellsAttributes, {Prim, Rate, Offset, Size, Delta, On, Total, Mult}},
    {kCsvLibParams, {Prim, Rate, Offset, Size, Delta, On, Total, Mult}},
    {kCsvEffCells, {Prim, Rate, Offset, Size, Delta, On, Total, Mult, Loops}},
    {kCsvFixtAdd, {MainPort, MainAddress}},
    {kCsvFixtAdd, {ExternPort, ExternAddress}},
    {kCsvAddress, {DimmerBit1, GMBit1, CurvNum1, PropPatch1}},
    {kCsvAddress, {Address2, DimmerBit2, GMBit2, CurvNum2, PropPatch2}},
    {kCsvAddress, {Address3, DimmerBit3, GMBit3, CurvNum3, PropPatch3}},
    {kCsvAddress, {Address4, DimmerBit4, GMBit4, CurvNum4, PropPatch4}},
};

std::span<const CsvColumnGroup> CsvColumnGroups() { return kGroups; }

bool IsCsvTextColumn(const char* column) {
  for (const char* c : {Name, FullName, ShortName, SwVer, QlistName, ShowName, SoftWareName, SoftWareVersion, FileVer})
    if (std::strcmp(c, column) == 0) return true;
  return false;
}

bool CsvColumnMayBeEmpty(CsvRecordKind kind, const char* column) {
  for (const char* c : kMayBeEmpty[kind])
    if (std::strcmp(c, column) == 0) return true;
  // A column of no record of the kind is not the kind's to judge.
  return !CsvRecordHasColumn(kind, column);
}

}  // namespace kelvo
