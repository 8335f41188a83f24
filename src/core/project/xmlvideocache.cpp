// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/xmlvideocache.h"

#include "encoding/videoencoderparameters.h"
#include "project/serialize.h"
#include "project/xmlfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <utility>

namespace {
// Aliases the shared root tag, so load() looks for the same root element that saveXmlFile() writes
// around the cache.
const QString& RootTag = XmlRootTag;
const QString VideoCacheTag = QStringLiteral("VideoCache");
const QString VideoFileTag = QStringLiteral("VideoFile");
const QString PathTag = QStringLiteral("Path");
const QString LastModifiedTag = QStringLiteral("LastModified");
const QString SizeTag = QStringLiteral("Size");
const QString EncodingParametersTag = QStringLiteral("EncodingParameters");
const QString VersionAttribute = QStringLiteral("version");
const QString Version = QStringLiteral("1.0");
} // namespace

// Builds the cache key from a full parameter map by copying only the listed keys that are present,
// so two maps that differ only in other keys share one entry.
QMap<QString, QVariant> extractSavedParameters(const QMap<QString, QVariant>& parameters)
{
    QMap<QString, QVariant> saved;
    for (const QString& key : VideoEncoderParameters::SAVED_ENCODE_PARAMS) {
        const auto found = parameters.constFind(key);
        if (found != parameters.cend())
            saved.insert(key, found.value());
    }
    // A picture known only by its path still keeps its output apart from
    // those without a watermark.
    namespace P = VideoEncoderParameters;
    // The picture's path goes into the key only when no digest comes with it.
    if (parameters.contains(P::WATERMARK_FILE) && !parameters.contains(P::WATERMARK_DIGEST))
        saved.insert(P::WATERMARK_FILE, parameters.value(P::WATERMARK_FILE));
    return saved;
}

XmlVideoCache::XmlVideoCache() = default;

QString XmlVideoCache::getVideo(const QMap<QString, QVariant>& parameters) const
{
    // A file changed since it was added is no longer what these parameters
    // made: encoded again rather than handed out.
    const auto found = m_videos.constFind(Key {extractSavedParameters(parameters)});
    // A stale entry stays in memory and is not handed out; save() leaves it out of the file.
    return found != m_videos.cend() && isFileValid(found.value()) ? found->path : QString();
}

QString XmlVideoCache::recordedVideo(const QMap<QString, QVariant>& parameters) const
{
    // For an unknown key, value() gives a default entry whose path is empty, which is the
    // documented empty result.
    return m_videos.value(Key {extractSavedParameters(parameters)}).path;
}

void XmlVideoCache::addVideo(const QMap<QString, QVariant>& parameters, const QString& path)
{
    const QFileInfo file(path);
    // Size and modification time are taken now, so the file must be finished before it is added; a
    // missing file records size 0 and never passes isFileValid().
    insert({extractSavedParameters(parameters), path, file.lastModified(), file.size()});
}

void XmlVideoCache::clear()
{
    // Failures to remove a file are ignored, and the entries are forgotten anyway.
    for (const EncodedVideo& video : std::as_const(m_videos))
        QFile::remove(video.path);
    m_videos.clear();
}

bool XmlVideoCache::isFileValid(const EncodedVideo& video) const
{
    const QFileInfo file(video.path);
    // An empty file is never a finished encoding, whatever was recorded.
    return file.exists() && file.size() > 0 && file.lastModified() == video.lastModified &&
        file.size() == video.size;
}

void XmlVideoCache::insert(const EncodedVideo& video)
{
    // The entry already stored under an equal key is replaced, and its file is not deleted.
    m_videos.insert(Key {video.parameters}, video);
}

bool XmlVideoCache::save(const QString& file) const
{
    // The result is not checked; a directory that cannot be made shows up as saveXmlFile()
    // returning false.
    QDir().mkpath(QFileInfo(file).absolutePath());
    return saveXmlFile(file, [this](QXmlStreamWriter& writer) {
        writer.writeStartElement(VideoCacheTag);
        writer.writeAttribute(VersionAttribute, Version);
        for (const EncodedVideo& video : m_videos) {
            // Entries whose files are gone or changed are dropped from the file but stay in
            // m_videos.
            if (!isFileValid(video))
                continue;
            writer.writeStartElement(VideoFileTag);
            writer.writeTextElement(PathTag, video.path);
            // Stored as milliseconds since the epoch, which readEntry() parses back to the same
            // time.
            writer.writeTextElement(LastModifiedTag,
                                    QString::number(video.lastModified.toMSecsSinceEpoch()));
            writer.writeTextElement(SizeTag, QString::number(video.size));
            writer.writeStartElement(EncodingParametersTag);
            Serialize(writer, video.parameters);
            writer.writeEndElement();
            writer.writeEndElement();
        }
        writer.writeEndElement();
    });
}

bool XmlVideoCache::load(const QString& file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    // Cleared only after the file opens, so a missing file keeps the entries already in memory.
    m_videos.clear();
    QXmlStreamReader reader(&input);
    // Elements around the cache element are passed by, not skipped: their
    // contents are read on.
    int rootLevel = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == RootTag)
            ++rootLevel;
        else if (reader.isEndElement() && reader.name() == RootTag)
            --rootLevel;
        else if (reader.isStartElement() && rootLevel > 0 && reader.name() == VideoCacheTag)
            readEntries(reader);
    }
    // Entries read before an XML error stay in m_videos even though false is returned.
    return !reader.hasError();
}

void XmlVideoCache::readEntries(QXmlStreamReader& reader)
{
    const QStringView version = reader.attributes().value(VersionAttribute);
    if (version != Version) {
        // The raised error ends the loop in load(), which then returns false.
        reader.raiseError(QStringLiteral("File version '%1' is unsupported.").arg(version));
        return;
    }
    while (reader.readNextStartElement()) {
        if (reader.name() == VideoFileTag)
            readEntry(reader);
        else
            reader.skipCurrentElement();
    }
}

// A child that is missing leaves its default: an empty path, zero size, or a time of 0 from
// unparsable text. Such entries fail isFileValid() and are dropped.
void XmlVideoCache::readEntry(QXmlStreamReader& reader)
{
    EncodedVideo video;
    while (reader.readNextStartElement()) {
        if (reader.name() == PathTag) {
            video.path = readXmlText(reader);
        } else if (reader.name() == LastModifiedTag) {
            video.lastModified = QDateTime::fromMSecsSinceEpoch(
                static_cast<qint64>(readXmlText(reader).toULongLong()));
        } else if (reader.name() == SizeTag) {
            video.size = readXmlText(reader).toLongLong();
        } else if (reader.name() == EncodingParametersTag) {
            Deserialize(reader, video.parameters);
        } else {
            reader.skipCurrentElement();
        }
    }
    if (!reader.hasError() && isFileValid(video))
        insert(keyedByWatermarkContent(video));
}

// Entries written before watermarks were keyed by their content name the
// picture's path. Where that picture is still there, unchanged since the
// entry's file was made, its content keys the entry from now on; otherwise the
// entry keeps the path and matches no look-up.
XmlVideoCache::EncodedVideo XmlVideoCache::keyedByWatermarkContent(EncodedVideo video)
{
    namespace P = VideoEncoderParameters;
    const QString picture = video.parameters.value(P::WATERMARK_FILE).toString();
    // The entry is kept as it is when it has no picture path, already has a digest, or its picture
    // changed after the entry's file was made.
    if (picture.isEmpty() || video.parameters.contains(P::WATERMARK_DIGEST) ||
        QFileInfo(picture).lastModified() > video.lastModified)
        return video;
    // The path is removed only when setWatermarkFile() reports success; otherwise the path stays
    // in the key.
    if (setWatermarkFile(video.parameters, picture))
        video.parameters.remove(P::WATERMARK_FILE);
    return video;
}
