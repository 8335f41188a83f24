// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

class QCheckBox;
class QProgressBar;
struct WebFormat;

enum ConversionStatus { NotConverted = 0, Converting = 1, Converted = 2, ConversionFailed = 3 };

// One output format as the main window shows it: the format's key in the
// project settings, its entry in the format registry, its check box, its
// progress bar and how far its conversion has come. The encoders themselves
// belong to the conversion pass.
struct VideoFormatSetting
{
    QString format;
    QCheckBox* checkBox = nullptr;
    QProgressBar* progressBar = nullptr;
    // Null for the Flash fallback, which plays another format's output.
    const WebFormat* web = nullptr;
    ConversionStatus status = NotConverted;
    qint64 current = 0;
    // 0 while the encoder cannot tell its length; -1 when the output came
    // from the cache, so that it does not weigh in the overall progress.
    qint64 total = 0;
};
