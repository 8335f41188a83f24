#pragma once

#include <QString>
#include <QVector>

class VideoEncoderBuilder;

// One web format and every name it goes by: the key of its file in the
// settings, project and publish maps, its name on the command line, the
// extension of its encoded file, the type a page declares for it, the key of
// its address on a published page, and the builder that makes it.
struct WebFormat
{
    QString key;
    QString name;
    QString extension;
    // The type a page declares, with the codecs; empty for an MP4, whose
    // type is read from the file.
    QString mimeType;
    QString label;
    QString addressKey;
    // A new builder; the caller owns it.
    VideoEncoderBuilder* (*createBuilder)();
    // How far its encoder stands back when the formats run at once (a nice
    // increment). The pass ends with its slowest format; an encoder that
    // spreads over every core and finishes early fills what the others leave.
    int niceness;
};

// The four formats in the order a page offers them: a browser plays the first
// source it can.
const QVector<WebFormat>& webFormats();
// The format with this settings key, or null.
const WebFormat* findWebFormat(const QString& key);
// The format with this command-line name, or null.
const WebFormat* findWebFormatByName(const QString& name);
