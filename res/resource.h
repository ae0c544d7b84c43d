// Resource ids of res/VelmoRazoraridoz.rc.
#pragma once

#define IDR_MAINFRAME           128
#define IDB_MOON                132
#define IDB_SORT_UP             145
#define IDB_SORT_DOWN           146
#define IDB_FORM_BACKGROUND     150
#define IDD_SYSTEM              152

#define ID_LANGUAGE_FIRST       32781
#define ID_LANGUAGE_LAST        32811
