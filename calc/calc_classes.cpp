/*
 * Registers calculations, rooms, room results and switching modes with a class factory as archive
 * classes, each under its type's own class number.
 */
#include "calc/calc_classes.h"

#include "base/obj_archive.h"
#include "calc/calculation.h"
#include "calc/room.h"
#include "calc/room_results.h"
#include "calc/switching_mode.h"

void AddCalcClasses(CClassFactory& f) {
    f.Add(MakeArchiveClass<CCalc>(CCalc::kClassNumber));
    f.Add(MakeArchiveClass<CRoom>(CRoom::kClassNumber));
    f.Add(MakeArchiveClass<CRoomResults>(CRoomResults::kClassNumber));
    f.Add(MakeArchiveClass<CSwiMod>(CSwiMod::kClassNumber));
}
