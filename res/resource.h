// Resource ids of res/VelmoRazoraridoz.rc.
#pragma once

#define IDR_MAINFRAME           128
#define IDD_HORI_NAVIGATION     130
#define IDB_MOON                132
#define IDD_HORI_INFO           143
#define IDB_SORT_UP             145
#define IDB_SORT_DOWN           146
#define IDB_FORM_BACKGROUND     150
#define IDD_SYSTEM              152
#define IDD_HORI_NAVIGATION_SMALL 155
#define IDD_HORI_INFO_SMALL     156

#define IDC_HORI_LOCATION       1002
#define IDC_HORI_DATE           1003
#define IDC_HORI_TIME           1004
#define IDC_HORI_NOW            1005
#define IDC_HORI_STEP           1006
#define IDC_HORI_SYNC           1007
#define IDC_HORI_LOCATIONS      1011
#define IDC_HORI_PRINT          1013
#define IDC_INFO_MANUAL         1017
#define IDC_INFO_INVITE         1018
#define IDC_INFO_DEMO_NOON      1023
#define IDC_INFO_DEMO_MIDNIGHT  1024
#define IDC_INFO_DEMO_SIDEREAL  1025
#define IDC_INFO_DEMO_MINUTE    1026
#define IDC_HORI_RUN_FWD        1057
#define IDC_HORI_STEP_FWD       1058
#define IDC_HORI_FASTER         1059
#define IDC_HORI_SLOWER         1060
#define IDC_HORI_STEP_BACK      1061
#define IDC_HORI_RUN_BACK       1062
#define IDC_HORI_NOW_ANIMATION  1063
#define IDC_HORI_STOP           1064

#define ID_LANGUAGE_FIRST       32781
#define ID_LANGUAGE_LAST        32811
