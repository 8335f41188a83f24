// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// tovalumen-cli publish: publishes converted media with its page, how-to page
// and support files into a folder or onto an FTP server.
int runPublishCommand(const QStringList& arguments);
