/*
 * Looks up a measured row by scanning for an exact lines and bet.
 */
#include "shell/machine_return.h"

namespace shell {

const MachineReturn* machineReturn(int lines, int bet) {
  for (const MachineReturn& row : machineReturns())
    if (row.lines == lines && row.bet == bet) return &row;
  return nullptr;
}

}  // namespace shell
