// A device folder of the device library: the three files device.csv,
// parameter.csv and steps.csv, which a user writes by hand, checked before
// the device type is read from them. The console's own show files are read as
// they are; a folder in the library is held to the columns a device type
// needs, so that a field is taken as written or refused with its reason,
// never cut to something else:
// - each file's first line names the columns it needs, in any order, and no
//   column a device type does not have;
// - every row has one field per column;
// - a number is a whole number within its column's range, without double
//   quotes; a text stands between double quotes or is written without any,
//   and fits its field;
// - a field is empty only where its default is meant (some columns of the
//   Control row and its steps, the optional columns);
// - the ids tie the rows together: ParameterId = DeviceId x 1024 + KelvoId,
//   StepId = ParameterId x 64 + StepNumber - 1;
// - a code has one parameter row; one parameter at most is External (left
//   out or empty is 0); Type and Bank are 9999 (none) on the Control row
//   only; a 16-bit parameter's Lsb is another offset than its Msb, an 8-bit
//   one has no Lsb;
// - a parameter's steps follow each other upwards without overlapping, an
//   8-bit parameter's within 0 to 255;
// - a text's length is counted in bytes, as the screens show it;
// - the folder holds one device type, one file of each name (whatever its
//   case), no byte order mark, and no row follows a blank line.
// The order of the rows (a parameter's steps after it, the Control row
// last) is the device reader's to check.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace kelvo {

class CCsvFile;
class RunLengthCodec;

// Empty when the files can be read as one device type; else the first
// fault, naming the file, the row (from 1 under the first line) and the
// column. The files are read from their start and left there.
std::string CheckDeviceFolderFiles(CCsvFile& device, CCsvFile& parameter, CCsvFile& steps);

// The device type of a folder, checked and read, as the run-length stream
// the rig adds it from; null when it is refused, and `why` then names the
// file (its path), row and column. Takes the CSV table for the read.
std::unique_ptr<RunLengthCodec> ReadDeviceFolder(const std::filesystem::path& folder, std::string& why);

}  // namespace kelvo
