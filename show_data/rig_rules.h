// The rules every rig the console takes holds, whichever form it was read
// from: the rig files of a show folder, or the serial copy of a show memory
// (the warm image, a binary show, the patch editor's commit). Both readers
// ask FindRigFault once they have read a rig whole, so a rig one of them
// takes the other takes too, and a rig saved into either form loads back.
//
// A fault is named where it stands in the rig files (file, row, column), so
// a refusal reads the same whichever form the rig came in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelvo {

class CCellTable;
class CDeviceLibrary;
class CFixtureTable;

struct RigFault {
  const char* file = "";
  std::uint32_t row = 0;  // from 1 under the file's first line; 0 the file's first line
  const char* column = "";
  std::string what;

  // "<file> row <n>, column <name>: <what>"
  std::string Text() const;
};

// The first rule the rig breaks, in the order of its files; nothing when it
// holds them all. The serial copy's reader asks it of the rig it built; the
// rig files' reader asks each part's rules once it has read that part's files.
std::optional<RigFault> FindRigFault(const CDeviceLibrary& library, const CFixtureTable& fixtures,
                                     const CCellTable& cells);

// The device types fill slots 0 to count - 1 of the library, each with an id
// of its own (0 to 65534), and no slot after them holds one; a device type's parameters
// stand in rank order (the rig files' reader puts them so, and the cells are
// numbered by that order), and a 16-bit one has the offset of its fine
// address.
std::optional<RigFault> FindLibraryFault(const CDeviceLibrary& library);
// Every fixture stands on its place in its set and the place names it; a set
// holds no more places than the console gives it, and no set past the
// table's sets holds a fixture.
std::optional<RigFault> FindFixturesFault(const CFixtureTable& fixtures);
// The cells are one per parameter of each fixture with a device type, in
// fixture order, each with the twin and the address pairs its fixture's
// patch gives it; each such fixture's StartCell is its first cell.
std::optional<RigFault> FindCellsFault(const CFixtureTable& fixtures, const CCellTable& cells);

}  // namespace kelvo
