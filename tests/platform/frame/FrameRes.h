// Ids of the frame tests' resource script.
#define IDR_SAMPLE         3200
#define IDR_BADBAR         3201
#define IDC_SAMPLE_POINTER 3202

#define ID_SAMPLE_ONE    33001
#define ID_SAMPLE_TWO    33002
#define ID_SAMPLE_THREE  33003
#define ID_SAMPLE_APP    33004
#define ID_MODE_ALPHA    33010
#define ID_MODE_BETA     33011
#define ID_MODE_GAMMA    33012
#define ID_LANG_FIRST    33020
#define ID_LANG_LAST     33030
#define ID_SAMPLE_NOTEXT 33040
