// Resource ids of res/VelmoRazoraridoz.rc.
#pragma once

#define IDR_MAINFRAME           128
#define IDB_SORT_UP             145
#define IDB_SORT_DOWN           146
#define IDB_TOOLBAR             147
#define IDD_SYSTEM              152
#define IDB_INTRO               163

#define ID_VIEW_HORIZONTAL      32771
#define ID_VIEW_GEOCENTRIC      32772
#define ID_VIEW_INTRO           32773
#define ID_VIEW_HELIOCENTRIC    32775
#define ID_CONFIG_PREFERENCES   32776
#define ID_SEARCH_CONSTELLATION 32777
#define ID_LANGUAGE_FIRST       32781
#define ID_LANGUAGE_LAST        32811
#define ID_SEARCH_ONLINE        32832
#define ID_WEB_HOME             32834
#define ID_WEB_DONATE           32835
#define ID_WEB_MANUAL           32836
#define ID_WEB_INVITE           32838
#define ID_MAGLIMIT_0           32840
#define ID_MAGLIMIT_1           32841
#define ID_MAGLIMIT_2           32842
#define ID_MAGLIMIT_3           32843
#define ID_MAGLIMIT_4           32844
#define ID_MAGLIMIT_5           32845
#define ID_MAGLIMIT_6           32846
#define ID_WEB_DEDICATE         32847
#define ID_SEARCH_STAR          32848
#define ID_MAGLIMIT_7           32849
#define ID_SOUND_START          32850
#define ID_SOUND_STOP           32851
#define ID_SOUND_SONG           32852
