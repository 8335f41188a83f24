// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

// Why something failed, in words for the user. The text is never empty: a
// failure that came without an explanation says so, instead of showing an
// empty message.
class Failure
{
    Q_DECLARE_TR_FUNCTIONS(Failure)
public:
    explicit Failure(const QString& text);

    const QString& text() const { return m_text; }

private:
    QString m_text;
};
