#include "show_data/csv_formats.h"

namespace kelvo {

const char* const CsvHeaderTemplates[kCsvHeaderTemplateCount] = {
    "StepId,StepNumber,Name,ParameterId,MinValue,MaxValue,StopUp,StopDown,Discrete,Time",
    "ParameterId,KelvoId,Name,Type,Bank,DeviceId,Home,Resolution,Ltp,Track,Invert,ExcFromLib,"
    "JmpOnFade,Msb,Lsb,External,NofSteps",
    "DeviceId,SwVer,FullName,ShortName,MovingHead,SpanPan,SpanTilt,NofPars",
    "NofDev,NofFixt,NofSets,NofCells",
    "SetId,NofActiveEntry",
    "Name,ChaserId,FadeTime,SoftLevel,RateAmp,First,Last,NofSteps,Loops,Pattern,Direction,Rewind,"
    "Manual,Loop,S2L,Steps0to7,Steps8to15,Steps16to23,Steps24to31,BOStep,Steps32to39,Steps40to47",
    "Name,SnapId,FadeTime,S2L_T_Low,S2L_T_Mid,S2L_T_High,S2L_F_Low,S2L_F_Mid,S2L_F_High,S2L_Q_Low,"
    "S2L_Q_Mid,S2L_Q_High,S2L_Enabled,Prio2Pbd1,Prio2Pbd2,Prio2Pbd3,Prio2Pbd4,Prio2Pbd5,Prio2Pbd6,"
    "Prio2Pbd7,Prio2Pbd8,Prio2Pbd9,Prio2Pbd10,Prio2Pbd11,Prio2Pbd12,Prio2Pbd13,Prio2Pbd14,"
    "Prio2Pbd15,Prio2Pbd16,Prio2Pbd17,Prio2Pbd18,Prio2Pbd19,Prio2Pbd20,Prio2Pbd21,Prio2Pbd22,"
    "Time0,Delay0,Time1,Delay1,Time2,Delay2,Time3,Delay3,Time4,Delay4,Time5,Delay5,LoopLink,"
    "LoopCount",
    "SnapId,FadeTime,SoftLevel,RateAmp,Loops,Pattern,Direction,Rewind,Manual,Loop,S2L,Mode,"
    "AssignState,EffRateAmp,SubMaster,AssignmentNum,CurrStep,NextStep,S2LFreq,S2LThreshold,"
    "FaderControlId,PotVal,AssChngMsk,TmChngMsk,PotMode,Time0,Delay0,Time1,Delay1,Time2,Delay2,"
    "Time3,Delay3,Time4,Delay4,Time5,Delay5,LprTmChng,PbdAsXfader",
    "FixtureId,FixtDevId,MirrorPatch,StartCell,Set,OfstInSet,NofMainAdd,NofExternAddr",
    "AddFixtId,Main Port,Main Address,Extern Port,Extern Address",
    "Fixture,ParNumber,Twin,NofAddr",
    "Port,Address1,DimmerBit1,GMBit1,CurvNum1,PropPatch1,Address2,DimmerBit2,GMBit2,CurvNum2,"
    "PropPatch2,Address3,DimmerBit3,GMBit3,CurvNum3,PropPatch3,Address4,DimmerBit4,GMBit4,"
    "CurvNum4,PropPatch4",
    "Name,GroupId,NoFixtures",
    "GroupId,Set,Index",
    "LprId,Name,Qlist,Type,LibType,TimeIn,TimeOut,EffMult,NumOfCells,Time0,Delay0,Time1,Delay1,"
    "Time2,Delay2,Time3,Delay3,Time4,Delay4,Time5,Delay5",
    "CellId,LprId,CellIndex,Value,Library,Prim,Rate,Offset,Size,Delta,On,Total,Mult",
    "ShowName,Time,LprTimeScn,LprTimeCue,LprTimeChs,LprTimeStp,HomeScene,CurrSnap,Curve,ChsPtrn,"
    "VC,VC2,FaderBO,ConsoleRate,RegainPrio,AutoSeq,ClrEditor,Track,PbAutoBO,FdrCntrl,S2L,"
    "LprStoreScn,LprStoreChsStp,LprStoreLib,LprStoreEff,LprDefStoreOp,LibStoreFocus,"
    "LibStoreColor,LibStoreBeam,Midi_Chan,Midi_Ofst,Midi_Enable,SMPTE_Frames,ObjectInfo,"
    "SoftWare Name,SoftWare Version,File Ver,ClrEditorAStor,FlaseOnPbs,Faders_As_Editor,"
    "Paging_Faders,Xfader_As_LTP,Snap_Option",
    "CellId,DeviceId,LprId,Value,Library,Prim,Rate,Offset,Size,Delta,On,Total,Mult",
    "CellId,Fixture,LprId,Value,Library,Prim,Rate,Offset,Size,Delta,On,Total,Mult",
    "EffectId,SwVer,NumOfFixt,AttribMask",
    "CueId,Qlist,CueName,CueIndex,SnapNum,TimeIn,TimeOut,DelayIn,DelayOut",
    "Qlist,QlistName,Next,Prev,Snap",
    "Event,Type,RecordId,Time",
    "UserName,UserMode,UserPass",
};

const char* const kCsvLibDevicesHeader = "PaletteId,SwVer,DeviceId";
const char* const kCsvPalettesHeader = "PaletteId";

}  // namespace kelvo
