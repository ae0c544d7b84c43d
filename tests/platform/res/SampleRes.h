// Ids of the test script Sample.rc.
#define IDD_SAMPLE         2000
#define IDD_PLAIN          2001
#define IDD_NOFONT         2002
#define IDR_SAMPLE_MENU    2100
#define IDR_SAMPLE_MENUEX  2101
#define IDR_SAMPLE_ACCEL   2200
#define IDB_PALETTE8       2300
#define IDB_PALETTE4       2301
#define IDI_SAMPLE         2400
#define IDC_POINTER        2500
#define IDR_SAMPLE_TOOLBAR 2600

#define IDC_CUSTOM      3000
#define IDC_BUTTONCLASS 3001
#define IDC_PUSH        3002
#define IDC_NOTAB       3003
#define IDC_DEFAULT     3004
#define IDC_LEFT        3005
#define IDC_RIGHT       3006
#define IDC_CENTRE      3007
#define IDC_EDIT        3008
#define IDC_COMBO       3009
#define IDC_LIST        3010
#define IDC_GROUP       3011
#define IDC_CHECK       3012
#define IDC_AUTOCHECK   3013
#define IDC_RADIO       3014
#define IDC_AUTORADIO   3015
#define IDC_STATE3      3016
#define IDC_AUTO3       3017
#define IDC_ICON        3018
#define IDC_SCROLL      3019
#define IDC_SIMPLECOMBO 3020

#define IDM_OPEN     4000
#define IDM_SAVE     4001
#define IDM_GRAYED   4002
#define IDM_CHECKED  4003
#define IDM_INACTIVE 4004
#define IDM_BARBREAK 4005
#define IDM_DEEP     4006
#define IDM_HELP     4007

#define IDS_ESCAPES    5000
#define IDS_DEGREE     5001
#define IDS_CONDITION  5002
#define IDS_EXPRESSION (IDS_ESCAPES + 10)
#define IDS_EMPTY      5003

#define SAMPLE_FLAG 1
