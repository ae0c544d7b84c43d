#include "controls/SystemDlg.h"

#include "platform/ui/MsgMacros.h"

BEGIN_MESSAGE_MAP(CSystemDlg, CDialog)
END_MESSAGE_MAP()
