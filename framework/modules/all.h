// Every module's contract, for the programs that serve all modules (set-up,
// table editor, data files, reports).
#pragma once

#include "framework/modules/anov.h"
#include "framework/modules/bayn.h"
#include "framework/modules/chis.h"
#include "framework/modules/dbas.h"
#include "framework/modules/dsta.h"
#include "framework/modules/hypt.h"
#include "framework/modules/mreg.h"
#include "framework/modules/npar.h"
#include "framework/modules/prob.h"
#include "framework/modules/rand.h"
#include "framework/modules/sreg.h"
#include "framework/modules/tims.h"
