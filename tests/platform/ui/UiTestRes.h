// Resource ids of the window layer's test script.
#define IDD_TEST_FORM        9100
#define IDD_TEST_DIALOG      9101
#define IDD_TEST_DEFBUTTON   9102
#define IDD_TEST_SAMPLE_FORM 9103
#define IDD_TEST_SIZABLE     9104

#define IDC_T_NAME     9201
#define IDC_T_COUNT    9202
#define IDC_T_RATIO    9203
#define IDC_T_CHECK    9204
#define IDC_T_RADIO1   9205
#define IDC_T_RADIO2   9206
#define IDC_T_LABEL    9207
#define IDC_T_RADIO3   9208
#define IDC_T_AFTER    9209
#define IDC_T_GO       9210
#define IDC_T_OTHER    9211
#define IDC_T_DATE     9212
#define IDC_T_TIME     9213
#define IDC_T_COMBO    9214
#define IDC_T_LIST     9215
#define IDC_T_OWNER    9216
#define IDC_T_STATIC   9217
#define IDC_T_HIDDEN   9218
#define IDC_T_SYNC     9219
#define IDC_T_PASSWORD 9220
