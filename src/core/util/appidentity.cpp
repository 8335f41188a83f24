// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/appidentity.h"

#include <QCoreApplication>

namespace AppIdentity {
const char* const APPLICATION_NAME = "TovaLumen";
const char* const ORGANIZATION_NAME = "TovaLabs";
// The version of the build file's project() command.
const char* const APPLICATION_VERSION = TOVALUMEN_VERSION;

void apply()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(APPLICATION_NAME));
    QCoreApplication::setOrganizationName(QString::fromLatin1(ORGANIZATION_NAME));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(ORGANIZATION_NAME).toLower());
    QCoreApplication::setApplicationVersion(QString::fromLatin1(APPLICATION_VERSION));
}
} // namespace AppIdentity
