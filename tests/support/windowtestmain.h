// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/previewengine.h"
#include "util/appidentity.h"
#include "windowenvironment.h"

#include <QApplication>
#include <QTest>

// A test main for the window: the environment and the wizard's browser
// engine first, then the application.
#define WINDOW_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        WindowEnvironment environment;                                                             \
        preparePreviewEngine();                                                                    \
        QApplication application(argc, argv);                                                      \
        AppIdentity::apply();                                                                      \
        TestObject test(environment);                                                              \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
