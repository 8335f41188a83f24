// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/webmcodecs.h"

#include <QFile>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <cstring>
#include <optional>

namespace {
// The header, the tracks and the first pictures of a file the encoders wrote
// lie well within this.
constexpr qint64 HeadSize = 1024 * 1024;

// The element IDs read here, with their length markers.
constexpr quint32 EBML_HEADER = 0x1A45DFA3;
constexpr quint32 DOC_TYPE = 0x4282;
constexpr quint32 SEGMENT = 0x18538067;
constexpr quint32 INFO = 0x1549A966;
constexpr quint32 TIMESTAMP_SCALE = 0x2AD7B1;
constexpr quint32 DURATION = 0x4489;
constexpr quint32 TRACKS = 0x1654AE6B;
constexpr quint32 TRACK_ENTRY = 0xAE;
constexpr quint32 TRACK_NUMBER = 0xD7;
constexpr quint32 CODEC_ID = 0x86;
constexpr quint32 DEFAULT_DURATION = 0x23E383;
constexpr quint32 VIDEO = 0xE0;
constexpr quint32 PIXEL_WIDTH = 0xB0;
constexpr quint32 PIXEL_HEIGHT = 0xBA;
constexpr quint32 CLUSTER = 0x1F43B675;
constexpr quint32 SIMPLE_BLOCK = 0xA3;
constexpr quint32 BLOCK_GROUP = 0xA0;
constexpr quint32 BLOCK = 0xA1;

struct Element
{
    quint32 id;
    qint64 payload;
    // As the element declares it: a cluster may end past the bytes at hand.
    qint64 end;
};

// An EBML variable-length number: the count of leading zero bits in the
// first byte gives its length. An ID keeps its length marker, a size loses
// it; a size of all ones is unknown.
struct VarInt
{
    quint64 value;
    int length;
    bool unknown;
};

std::optional<VarInt> varIntAt(const QByteArray& data, qint64 offset, int maxLength,
                               bool keepMarker)
{
    if (offset < 0 || offset >= data.size())
        return std::nullopt;
    const uchar first = uchar(data.at(int(offset)));
    int length = 1;
    while (length <= maxLength && !(first & (0x80 >> (length - 1))))
        ++length;
    if (length > maxLength || offset + length > data.size())
        return std::nullopt;
    const quint64 marker = quint64(0x80 >> (length - 1));
    quint64 value = keepMarker ? first : first & (marker - 1);
    bool allOnes = (first & (marker - 1)) == marker - 1;
    for (int i = 1; i < length; ++i) {
        const uchar byte = uchar(data.at(int(offset + i)));
        value = (value << 8) | byte;
        allOnes = allOnes && byte == 0xff;
    }
    return VarInt {value, length, !keepMarker && allOnes};
}

// The element at `offset` within a parent that ends at `limit`; one of
// unknown size reaches to its parent's end.
std::optional<Element> elementAt(const QByteArray& data, qint64 offset, qint64 limit)
{
    const std::optional<VarInt> id = varIntAt(data, offset, 4, true);
    if (!id)
        return std::nullopt;
    const std::optional<VarInt> size = varIntAt(data, offset + id->length, 8, false);
    if (!size)
        return std::nullopt;
    const qint64 payload = offset + id->length + size->length;
    if (payload > limit)
        return std::nullopt;
    if (size->unknown)
        return Element {quint32(id->value), payload, limit};
    if (size->value > quint64(limit - payload))
        return std::nullopt;
    return Element {quint32(id->value), payload, payload + qint64(size->value)};
}

// The longest header of an element: an ID and a size.
constexpr qint64 LongestHeader = 4 + 8;

// The children of an element, as far as the bytes at hand hold them; the
// last one may be cut off. None when the children do not fit their parent.
std::optional<QVector<Element>> childrenOf(const QByteArray& data, const Element& parent)
{
    QVector<Element> children;
    const qint64 end = std::min<qint64>(parent.end, data.size());
    for (qint64 offset = parent.payload; offset < end;) {
        const std::optional<Element> child = elementAt(data, offset, parent.end);
        if (!child) {
            // A header that the end of the bytes at hand cuts off ends the
            // list; anything else is damage.
            const bool cut = parent.end > data.size() && offset + LongestHeader > data.size();
            return cut ? std::make_optional(children) : std::nullopt;
        }
        children << *child;
        offset = child->end;
    }
    return children;
}

bool isWhole(const QByteArray& data, const Element& element)
{
    return element.end <= data.size();
}

std::optional<quint64> unsignedOf(const QByteArray& data, const Element& element)
{
    const qint64 length = element.end - element.payload;
    if (!isWhole(data, element) || length > 8)
        return std::nullopt;
    quint64 value = 0;
    for (qint64 i = element.payload; i < element.end; ++i)
        value = (value << 8) | uchar(data.at(int(i)));
    return value;
}

std::optional<double> floatOf(const QByteArray& data, const Element& element)
{
    const std::optional<quint64> bits = unsignedOf(data, element);
    const qint64 length = element.end - element.payload;
    if (!bits || (length != 4 && length != 8))
        return std::nullopt;
    if (length == 4) {
        const quint32 narrow = quint32(*bits);
        float value;
        memcpy(&value, &narrow, sizeof value);
        return double(value);
    }
    double value;
    memcpy(&value, &*bits, sizeof value);
    return value;
}

QByteArray bytesOf(const QByteArray& data, const Element& element)
{
    if (!isWhole(data, element))
        return QByteArray();
    return data.mid(int(element.payload), int(element.end - element.payload));
}

struct Track
{
    quint64 number = 0;
    QByteArray codec;
    quint64 nanosecondsPerPicture = 0;
    quint64 width = 0;
    quint64 height = 0;
    // The start of the track's first picture, as far as the bytes hold it.
    QByteArray firstPicture;
};

std::optional<Track> trackOf(const QByteArray& data, const Element& entry)
{
    const std::optional<QVector<Element>> fields = childrenOf(data, entry);
    if (!fields || !isWhole(data, entry))
        return std::nullopt;
    Track track;
    for (const Element& field : *fields) {
        if (field.id == TRACK_NUMBER)
            track.number = unsignedOf(data, field).value_or(0);
        else if (field.id == CODEC_ID)
            track.codec = bytesOf(data, field);
        else if (field.id == DEFAULT_DURATION)
            track.nanosecondsPerPicture = unsignedOf(data, field).value_or(0);
        else if (field.id == VIDEO) {
            const std::optional<QVector<Element>> video = childrenOf(data, field);
            for (const Element& size : video.value_or(QVector<Element>())) {
                if (size.id == PIXEL_WIDTH)
                    track.width = unsignedOf(data, size).value_or(0);
                else if (size.id == PIXEL_HEIGHT)
                    track.height = unsignedOf(data, size).value_or(0);
            }
        }
    }
    return track;
}

// A block: the track number, a 16-bit time, a flags byte, then the picture
// unless the block is laced (the encoders do not lace pictures).
void takeFirstPicture(const QByteArray& data, const Element& block, QVector<Track>& tracks)
{
    const std::optional<VarInt> number = varIntAt(data, block.payload, 8, false);
    if (!number)
        return;
    const qint64 flags = block.payload + number->length + 2;
    const qint64 end = std::min<qint64>(block.end, data.size());
    if (flags >= end || (uchar(data.at(int(flags))) & 0x06))
        return;
    for (Track& track : tracks) {
        if (track.number == number->value && track.firstPicture.isEmpty())
            track.firstPicture =
                data.mid(int(flags + 1), int(std::min<qint64>(end - flags - 1, 16)));
    }
}

void readFirstPictures(const QByteArray& data, const Element& cluster, QVector<Track>& tracks)
{
    for (const Element& child : childrenOf(data, cluster).value_or(QVector<Element>())) {
        if (child.id == SIMPLE_BLOCK)
            takeFirstPicture(data, child, tracks);
        else if (child.id == BLOCK_GROUP) {
            for (const Element& block : childrenOf(data, child).value_or(QVector<Element>())) {
                if (block.id == BLOCK)
                    takeFirstPicture(data, block, tracks);
            }
        }
    }
}

class BitReader
{
public:
    explicit BitReader(const QByteArray& bytes)
        : m_bytes(bytes)
    { }

    // Zero bits past the end; overrun() tells.
    int read(int count)
    {
        int value = 0;
        for (int i = 0; i < count; ++i, ++m_position) {
            const int byte = m_position / 8;
            const int bit =
                byte < m_bytes.size() ? (uchar(m_bytes.at(byte)) >> (7 - m_position % 8)) & 1 : 0;
            value = (value << 1) | bit;
        }
        return value;
    }
    bool overrun() const { return m_position > m_bytes.size() * 8; }

private:
    const QByteArray& m_bytes;
    int m_position = 0;
};

struct Vp9Format
{
    int profile;
    int bitDepth;
};

// From the uncompressed header of a key frame: the frame marker, the profile
// (low bit first), the frame type, the sync code, then for profiles 2 and 3
// whether the samples have 12 bits rather than 10.
std::optional<Vp9Format> vp9Format(const QByteArray& picture)
{
    BitReader bits(picture);
    if (bits.read(2) != 2)
        return std::nullopt;
    const int low = bits.read(1);
    const int profile = (bits.read(1) << 1) | low;
    if (profile == 3 && bits.read(1) != 0)
        return std::nullopt;
    const int showsEarlierPicture = bits.read(1);
    const int interPicture = bits.read(1);
    bits.read(2); // shown, error resilient
    if (showsEarlierPicture || interPicture || bits.read(24) != 0x498342)
        return std::nullopt;
    const int bitDepth = profile >= 2 ? (bits.read(1) ? 12 : 10) : 8;
    if (bits.overrun())
        return std::nullopt;
    return Vp9Format {profile, bitDepth};
}

// VP9's levels: the most luma samples a second, in a picture and along a
// side, and the highest bit rate in kbit/s.
struct Vp9Level
{
    int level;
    double sampleRate;
    quint64 pictureSize;
    quint64 breadth;
    double kilobitRate;
};

const Vp9Level VP9_LEVELS[] = {
    {10, 829440, 36864, 512, 200},
    {11, 2764800, 73728, 768, 800},
    {20, 4608000, 122880, 960, 1800},
    {21, 9216000, 245760, 1344, 3600},
    {30, 20736000, 552960, 2048, 7200},
    {31, 36864000, 983040, 2752, 12000},
    {40, 83558400, 2228224, 4160, 18000},
    {41, 160432128, 2228224, 4160, 30000},
    {50, 311951360, 8912896, 8384, 60000},
    {51, 588251136, 8912896, 8384, 120000},
    {52, 1176502272, 8912896, 8384, 180000},
    {60, 1176502272, 35651584, 16832, 180000},
    {61, 2353004544., 35651584, 16832, 240000},
    {62, 4706009088., 35651584, 16832, 480000},
};

// 0 when no level holds the stream.
int vp9Level(const Track& track, double kilobitRate)
{
    const double picturesPerSecond = 1e9 / double(track.nanosecondsPerPicture);
    const quint64 pictureSize = track.width * track.height;
    const quint64 breadth = std::max(track.width, track.height);
    for (const Vp9Level& level : VP9_LEVELS) {
        if (double(pictureSize) * picturesPerSecond <= level.sampleRate &&
            pictureSize <= level.pictureSize && breadth <= level.breadth &&
            kilobitRate <= level.kilobitRate)
            return level.level;
    }
    return 0;
}

QString vp9Codec(const Track& track, double kilobitRate)
{
    const std::optional<Vp9Format> format = vp9Format(track.firstPicture);
    const auto isSide = [](quint64 side) { return side > 0 && side <= 65536; };
    if (!format || !isSide(track.width) || !isSide(track.height) ||
        track.nanosecondsPerPicture == 0)
        return QString();
    const int level = vp9Level(track, kilobitRate);
    if (level == 0)
        return QString();
    return QStringLiteral("vp09.%1.%2.%3")
        .arg(format->profile, 2, 10, QLatin1Char('0'))
        .arg(level)
        .arg(format->bitDepth, 2, 10, QLatin1Char('0'));
}

bool isWebm(const QByteArray& data, const Element& header)
{
    const std::optional<QVector<Element>> fields = childrenOf(data, header);
    if (!fields || header.id != EBML_HEADER || !isWhole(data, header))
        return false;
    for (const Element& field : *fields) {
        if (field.id == DOC_TYPE)
            return bytesOf(data, field) == "webm";
    }
    return false;
}
} // namespace

QString webmCodecsOf(const QByteArray& head, qint64 fileSize)
{
    const std::optional<Element> header = elementAt(head, 0, head.size());
    if (!header || !isWebm(head, *header))
        return QString();
    const std::optional<Element> segment = elementAt(head, header->end, fileSize);
    if (!segment || segment->id != SEGMENT)
        return QString();
    const std::optional<QVector<Element>> parts = childrenOf(head, *segment);
    if (!parts)
        return QString();

    quint64 timestampScale = 1000000;
    double duration = 0;
    QVector<Track> tracks;
    for (const Element& part : *parts) {
        if (part.id == INFO) {
            for (const Element& field : childrenOf(head, part).value_or(QVector<Element>())) {
                if (field.id == TIMESTAMP_SCALE)
                    timestampScale = unsignedOf(head, field).value_or(0);
                else if (field.id == DURATION)
                    duration = floatOf(head, field).value_or(0);
            }
        } else if (part.id == TRACKS) {
            for (const Element& entry : childrenOf(head, part).value_or(QVector<Element>())) {
                const std::optional<Track> track =
                    entry.id == TRACK_ENTRY ? trackOf(head, entry) : std::nullopt;
                if (!track)
                    return QString();
                tracks << *track;
            }
        } else if (part.id == CLUSTER) {
            readFirstPictures(head, part, tracks);
            break;
        }
    }

    const double seconds = duration * double(timestampScale) / 1e9;
    if (tracks.isEmpty() || !std::isfinite(seconds) || seconds <= 0)
        return QString();
    const double kilobitRate = double(fileSize) * 8 / seconds / 1000;
    QStringList codecs;
    for (const Track& track : tracks) {
        QString codec;
        if (track.codec == "V_VP9")
            codec = vp9Codec(track, kilobitRate);
        else if (track.codec == "A_OPUS")
            codec = QStringLiteral("opus");
        if (codec.isEmpty())
            return QString();
        codecs << codec;
    }
    return codecs.join(QStringLiteral(", "));
}

QString readWebmCodecs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return webmCodecsOf(file.read(HeadSize), file.size());
}
