// Resource ids of the sample application.
#define IDD_SAMPLE_FORM 9300
#define IDC_S_STEP      9301
#define IDC_S_GO        9302
#define IDC_S_SYNC      9303
#define IDC_S_LABEL     9304
