#pragma once

#include <QString>

class QCheckBox;
class QProgressBar;

// One output format as the main window shows it: the format's key in the
// project settings, its check box and its progress bar. The conversion
// control keeps the running encoder and the format's state beside them.
struct VideoFormatSetting
{
    QString format;
    QCheckBox* checkBox = nullptr;
    QProgressBar* progressBar = nullptr;
};
