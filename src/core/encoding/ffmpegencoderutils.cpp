// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "encoding/ffmpegencoderutils.h"

#include "encoding/videoencoderparameters.h"
#include "util/miscutils.h"
#include "video/hdrtonemap.h"

#include <algorithm>
#include <cmath>

const QSize WatermarkDefaultOffset(8, 8);
const QSize WatermarkOffsetAligment(8, 8);

namespace {
struct Resize
{
    QStringList filters;
    QSize watermarkOffset = WatermarkDefaultOffset;
};

QString scaleFilter(const QSize& size)
{
    return QStringLiteral("scale=%1:%2").arg(size.width()).arg(size.height());
}

Resize resizeFilters(const QString& method, const QSize& source, const QSize& target)
{
    namespace P = VideoEncoderParameters;
    Resize resize;
    if (method == P::RESIZE_METHOD_CROP) {
        const QSize scaled = source.scaled(target, Qt::KeepAspectRatioByExpanding);
        resize.filters << scaleFilter(scaled);
        if (scaled != target)
            resize.filters << QStringLiteral("crop=%1:%2").arg(target.width()).arg(target.height());
    } else if (method == P::RESIZE_METHOD_PAD) {
        const QSize scaled = source.scaled(target, Qt::KeepAspectRatio);
        resize.filters << scaleFilter(scaled);
        if (scaled != target) {
            const int px = (target.width() - scaled.width()) / 2;
            const int py = (target.height() - scaled.height()) / 2;
            resize.filters << QStringLiteral("pad=%1:%2:%3:%4")
                                  .arg(target.width())
                                  .arg(target.height())
                                  .arg(px)
                                  .arg(py);
            resize.watermarkOffset =
                alignSize(QSize(px, py) + WatermarkDefaultOffset, WatermarkOffsetAligment);
        }
    } else if (method == P::RESIZE_METHOD_KEEP_RATIO) {
        resize.filters << scaleFilter(target);
    }
    return resize;
}

// HDR10 (PQ) and HLG pictures shown by a player that knows nothing of HDR
// look washed out, and many ignore the tags: they are mapped to SDR BT.709
// here. White at 100 cd/m² stays white; the Möbius curve keeps what lies
// below 80 % of it as it is and rolls brighter highlights off into the range.
const QString ToneMapFilters = QStringLiteral(
    "zscale=t=linear:npl=100,format=gbrpf32le,zscale=p=bt709,tonemap=mobius:param=0.8:desat=0,"
    "zscale=t=bt709:m=bt709:r=tv,format=yuv420p");

// Beyond this either way the encoders' limits (VP8's 16383) and any screen
// are left far behind.
const int LargestOutputSide = 8192;

// How far an output's aspect ratio may stray from the wanted one: less than
// a pixel of a 100-pixel side.
const double RatioTolerance = 0.01;

bool keepsRatio(const QSize& size, double ratio)
{
    return std::abs(double(size.width()) / size.height() / ratio - 1) <= RatioTolerance;
}

// Sound whose time stamps jump back (DVD cells overlap by a few
// milliseconds of sound where they join) reaches the encoder out of order:
// Vorbis and Opus then get time stamps that go back, and a decoder of the
// output stumbles there. The resampler counts time by the samples it has
// given out instead, and trims overlaps or fills gaps once they exceed a
// tenth of a second.
const QString AudioFilters = QStringLiteral("aresample=async=1");

// The path reaches ffmpeg inside a double-quoted run of the command line and
// is then read twice by ffmpeg: once as part of the filter graph and once as
// the movie filter's option text. Each level drops one backslash, so the
// option separators ':' and '=' need two backslashes; the characters the
// graph level reads (backslash, single quote, brackets, ',' and ';') get
// three, which carries them through both levels.
QString escapedFilterPath(const QString& path)
{
    QString escaped;
    for (const QChar c : path) {
        if (c == QLatin1Char('"'))
            escaped += QStringLiteral("\"\"\"");
        else if (c == QLatin1Char(':') || c == QLatin1Char('='))
            escaped += QStringLiteral("\\\\") + c;
        else if (QStringLiteral("\\',;[]").contains(c))
            escaped += QStringLiteral("\\\\\\") + c;
        else
            escaped += c;
    }
    return escaped;
}
} // namespace

QSize lowMpeg4Size(const QVariantMap& parameters)
{
    const QSize largest(640, 480);
    QSize size = resolveTargetSize(parameters);
    if (size.width() > largest.width() || size.height() > largest.height())
        size = size.scaled(largest, Qt::KeepAspectRatio);
    return size;
}

bool resizeMethodMatters(const QSize& source, const QSize& target)
{
    return source != target &&
        (source.scaled(target, Qt::KeepAspectRatio) != target ||
         source.scaled(target, Qt::KeepAspectRatioByExpanding) != target);
}

void settleResizeMethod(QVariantMap& parameters)
{
    namespace P = VideoEncoderParameters;
    const QSize source = parameters.value(P::SOURCE_SIZE).toSize();
    // The low-resolution MP4 may be smaller than the others, and so be
    // resized where they are not.
    if (!source.isEmpty() &&
        !resizeMethodMatters(source, evenSize(resolveTargetSize(parameters))) &&
        !resizeMethodMatters(source, evenSize(lowMpeg4Size(parameters))))
        parameters.insert(P::RESIZE_METHOD, P::RESIZE_METHOD_KEEP_RATIO);
}

QSize resolveTargetSize(const QVariantMap& parameters)
{
    const QSize target = parameters.value(VideoEncoderParameters::TARGET_SIZE).toSize();
    if (target.width() < 1 || target.height() < 1)
        return parameters.value(VideoEncoderParameters::SOURCE_SIZE).toSize();
    return target;
}

QStringList threadArguments(const QStringList& arguments, int threads)
{
    if (arguments.contains(QStringLiteral("libsvtav1")))
        return {QStringLiteral("-svtav1-params"), QStringLiteral("lp=%1").arg(threads)};
    return {QStringLiteral("-threads"), QString::number(threads)};
}

QSize smallestOutputSize(const QString& extension)
{
    // Measured with ffmpeg 5.1: SVT-AV1 refuses pictures below 64x64, and
    // Theora's decoders refuse pictures narrower than 18 pixels; the others
    // take any picture 4:2:0 can hold.
    if (extension == QLatin1String("av1.mp4"))
        return {64, 64};
    if (extension == QLatin1String("ogv"))
        return {18, 2};
    return {2, 2};
}

QSize outputSize(const QSize& wanted, const QSize& smallest)
{
    if (wanted.width() < 1 || wanted.height() < 1)
        return QSize();
    QSize size = wanted;
    if (size.width() < smallest.width() || size.height() < smallest.height()) {
        const double factor = std::max(double(smallest.width()) / size.width(),
                                       double(smallest.height()) / size.height());
        size = QSize(int(std::ceil(size.width() * factor)), int(std::ceil(size.height() * factor)));
    }
    // The smallest sizes are even: rounding down keeps to them.
    size = evenSize(size.expandedTo(smallest));
    // Odd sides of a few pixels lose much of their shape when rounded down:
    // taller even sizes are tried, each with the even width nearest its
    // ratio, until one keeps it.
    const double ratio = double(wanted.width()) / wanted.height();
    if (keepsRatio(size, ratio))
        return size;
    for (int height = size.height(); height <= LargestOutputSide; height += 2) {
        const QSize even(2 * int(std::lround(height * ratio / 2)), height);
        if (even.width() >= smallest.width() && keepsRatio(even, ratio))
            return even;
    }
    return size;
}

QString outputSizeProblem(const QSize& source, const QSize& wanted, const QString& extension)
{
    const QSize size = outputSize(wanted, smallestOutputSize(extension));
    if (!size.isEmpty() && size.width() <= LargestOutputSide && size.height() <= LargestOutputSide)
        return QString();
    return QStringLiteral("The video's size %1x%2 cannot be scaled to a size the format accepts "
                          "(at least %3x%4, at most %5x%5).")
        .arg(source.width())
        .arg(source.height())
        .arg(smallestOutputSize(extension).width())
        .arg(smallestOutputSize(extension).height())
        .arg(LargestOutputSide);
}

int qualityStep(const QVariantMap& parameters, int low, int normal, int high)
{
    const int quality = parameters.value(VideoEncoderParameters::TARGET_QUALITY).toInt();
    if (quality < 0)
        return low;
    return quality == 0 ? normal : high;
}

QSize evenSize(const QSize& size)
{
    return QSize(size.width() & ~1, size.height() & ~1);
}

void applyFilters(const QVariantMap& parameters, QStringList& arguments, QSize wanted)
{
    namespace P = VideoEncoderParameters;
    const QSize target =
        outputSize(wanted, smallestOutputSize(parameters.value(P::TARGET_FORMAT).toString()));
    const QSize source = parameters.value(P::SOURCE_SIZE).toSize();
    Resize resize;
    if (source != target)
        resize = resizeFilters(parameters.value(P::RESIZE_METHOD).toString(), source, target);
    // The source size is the display size: a source with non-square pixels
    // is stored at another size and is scaled even when nothing is resized.
    if (resize.filters.isEmpty())
        resize.filters << scaleFilter(source);
    // Only pictures flagged interlaced are deinterlaced, one picture per
    // picture; players show every output as progressive with square pixels.
    // The deinterlacer refuses pictures of fewer than three lines or columns,
    // which hold no fields worth the name.
    QStringList filters;
    if (source.width() >= 3 && source.height() >= 3)
        filters << QStringLiteral("bwdif=mode=send_frame:deint=interlaced");
    const bool hdr = isHdrTransfer(parameters.value(P::SOURCE_TRANSFER).toString());
    if (hdr)
        filters << ToneMapFilters;
    filters << resize.filters << QStringLiteral("setsar=1");
    QString chain = filters.join(QLatin1Char(','));

    if (parameters.contains(P::WATERMARK_FILE)) {
        const QString path = escapedFilterPath(parameters.value(P::WATERMARK_FILE).toString());
        chain += QStringLiteral("[p];movie=\"%1\":f=png[wm];[p][wm]overlay=W-w-%2:%3")
                     .arg(path)
                     .arg(resize.watermarkOffset.width())
                     .arg(resize.watermarkOffset.height());
    }
    arguments << QStringLiteral("-vf") << chain << QStringLiteral("-af") << AudioFilters;
    if (hdr)
        arguments << QStringLiteral("-color_primaries") << QStringLiteral("bt709")
                  << QStringLiteral("-color_trc") << QStringLiteral("bt709")
                  << QStringLiteral("-colorspace") << QStringLiteral("bt709");
}

void applyFilters(const QVariantMap& parameters, QStringList& arguments)
{
    applyFilters(parameters, arguments, resolveTargetSize(parameters));
}
