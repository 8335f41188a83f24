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
    // The type a page declares: with the codecs where every file of the
    // format holds the same ones, the bare container type where they are
    // read from the file.
    QString mimeType;
    // Names the codecs of an encoded file (empty when it cannot tell); null
    // where the type names them.
    QString (*readCodecs)(const QString& path);
    QString label;
    QString addressKey;
    // A new builder; the caller owns it.
    VideoEncoderBuilder* (*createBuilder)();
    // What its encoder costs beside the others when the formats run at once
    // (see encoderschedule.h): CPU seconds for 20 s of 1280x720 video at the
    // default quality, and whether ffmpeg can spread it over several threads.
    double cost;
    bool threaded;
};

// The formats in the order a page offers them, the smallest file first: a
// browser plays the first source it can.
const QVector<WebFormat>& webFormats();
// The format with this settings key, or null.
const WebFormat* findWebFormat(const QString& key);
// The format with this command-line name, or null.
const WebFormat* findWebFormatByName(const QString& name);
