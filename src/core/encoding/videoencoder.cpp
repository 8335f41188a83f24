// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/videoencoder.h"

// The output path is fixed for the encoder's whole life; the tuning fields keep their in-class
// defaults until a caller sets them before start().
VideoEncoder::VideoEncoder(const QString& outputFile, QObject* parent)
    : QObject(parent)
    , m_outputFile(outputFile)
{ }

VideoEncoder::~VideoEncoder() = default;
