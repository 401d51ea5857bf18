// Gives a running console a rig built on a working copy, the way a patch
// commit reaches it.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "console/console_system.h"
#include "show_data/rig_setup.h"
#include "show_data/run_length_codec.h"

namespace kelvo::test {

inline void LoadConsoleRig(CConsoleSystem& system, const std::function<void(CRigSetup&)>& place) {
  CRigSetup& rig = system.Rig();
  CRigSetup work(rig, true);
  place(work);
  ASSERT_EQ(work.Commit(), msg::Done);
  ASSERT_EQ(work.RebuildSerialCopy(), msg::Done);
  RunLengthCodec copy;
  ASSERT_EQ(copy.Load(work.SerialCopy()->Data(), work.SerialCopy()->DataSize()), msg::Done);
  {
    CPlaybackEngine::BusyScope busy(system.Engine());
    ASSERT_EQ(rig.LoadFromSerialCopy(copy, false), msg::Done);
  }
  system.HandRigToOutputStage();
}

}  // namespace kelvo::test
