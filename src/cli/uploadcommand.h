// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// tovalumen-cli upload FILE... ftp://USER@HOST[:PORT]/FOLDER
int runUploadCommand(const QStringList& arguments);
